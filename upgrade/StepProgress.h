#pragma once
#include <functional>

namespace migrava {

// Progress of one version step over its share of the bar: the rows copied so far, counted over
// every table of the step, mapped onto low..high. The bar moves at every 10th row and once at
// the end of the step.
class StepProgress {
public:
    using Sink = std::function<void(int position)>;

    StepProgress(int low, int high, Sink sink);

    // The number of rows the whole step will copy; fixes the scale.
    void SetTotal(long long rows);
    // One more row copied; reports the position at every 10th row.
    void RowDone();
    // So many more rows copied at once: every 10th of them reports as RowDone would.
    void RowsDone(long long rows);
    // Reports the position that the end of the step shows.
    void Finish();

    int Counter() const { return m_counter; }
    double Scale() const { return m_scale; }
    int Position() const;

private:
    int m_low;
    int m_span;
    int m_counter = 0;
    double m_scale = 0.0;
    bool m_empty = true;
    Sink m_sink;
};

} // namespace migrava
