#include "upgrade/StepProgress.h"

namespace migrava {

StepProgress::StepProgress(int low, int high, Sink sink)
    : m_low(low), m_span(high - low + 1), m_sink(std::move(sink)) {}

void StepProgress::SetTotal(long long rows) {
    m_empty = rows <= 0;
    // A step with no rows at all has nothing to scale; it simply ends full.
    m_scale = m_empty ? 0.0 : static_cast<double>(m_span) / static_cast<double>(rows);
}

int StepProgress::Position() const {
    return m_low + static_cast<int>(m_counter * m_scale);
}

void StepProgress::RowDone() {
    ++m_counter;
    if (m_counter % 10 == 0 && m_sink)
        m_sink(Position());
}

void StepProgress::RowsDone(long long rows) {
    for (long long i = 0; i < rows; ++i)
        RowDone();
}

void StepProgress::Finish() {
    if (m_sink)
        m_sink(m_empty ? m_low + m_span : Position());
}

} // namespace migrava
