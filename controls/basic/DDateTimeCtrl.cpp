#include "controls/basic/DDateTimeCtrl.h"

#include "controls/basic/PaletteColour.h"
#include "platform/WallClock.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <algorithm>

namespace {

const char* PatternOf(int token) {
    switch (token) {
    case DDateTimeCtrl::kYear4:
        return "yyYY";
    case DDateTimeCtrl::kYear2:
        return "YY";
    case DDateTimeCtrl::kMonth:
        return "MM";
    case DDateTimeCtrl::kDay:
        return "DD";
    case DDateTimeCtrl::kHour:
        return "hh";
    case DDateTimeCtrl::kMinute:
        return "mm";
    case DDateTimeCtrl::kSecond:
        return "ss";
    default:
        return "";
    }
}

QString Two(int value) {
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

QString Padded(int value, int width, QChar fill) {
    return QString::number(value).rightJustified(width, fill);
}

// The wall-clock reading, to the second.
QDateTime WholeSeconds(const QDateTime& value) {
    const QTime t = value.time();
    return platform::WallClock(value.date(), QTime(t.hour(), t.minute(), t.second()));
}

} // namespace

DDateTimeCtrl::DDateTimeCtrl(QWidget* parent) : QLineEdit(parent) {
    m_value = WholeSeconds(platform::WallClockNow());
    m_sections = {kYear, kMonth, kDay, kHour, kMinute, kSecond};
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    RebuildText();
}

DDateTimeCtrl::~DDateTimeCtrl() = default;

int DDateTimeCtrl::DaysOfMonth(int year, int month) {
    switch (month) {
    case 2:
        return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

int DDateTimeCtrl::Resolve(int token) const {
    if (token == kYear)
        return m_mask.contains(QLatin1String("yyYY")) ? kYear4 : kYear2;
    return token;
}

int DDateTimeCtrl::CurrentToken() const {
    if (m_current < 0 || m_current >= m_sections.size())
        return kNone;
    return Resolve(m_sections[m_current]);
}

DDateTimeCtrl::Span DDateTimeCtrl::SpanOf(int token) const {
    const QString pattern = QLatin1String(PatternOf(Resolve(token)));
    if (pattern.isEmpty())
        return {};
    return {static_cast<int>(m_mask.indexOf(pattern)), static_cast<int>(pattern.size())};
}

void DDateTimeCtrl::SetMask(const QString& mask) {
    m_mask = mask;
    m_sections.clear();
    // Each round tries every token where the previous match ended; the scan steps one
    // character on only when nothing matched, so sections without separators are all found.
    int p = 0;
    while (p < m_mask.size() && m_sections.size() < kMaxSections) {
        bool matched = false;
        for (int token = kYear4; token <= kSecond && m_sections.size() < kMaxSections; ++token) {
            const QLatin1String pattern(PatternOf(token));
            if (QStringView(m_mask).mid(p).startsWith(pattern)) {
                m_sections.append(token);
                p += static_cast<int>(pattern.size());
                matched = true;
            }
        }
        if (!matched)
            ++p;
    }
    const int caret = cursorPosition();
    m_current = m_sections.isEmpty() ? -1 : 0;
    RebuildText();
    SetSelete(caret);
    m_current = -1;
    if (!m_spin) {
        m_spin = new QScrollBar(Qt::Vertical, this);
        m_spin->setObjectName(QStringLiteral("spin"));
        m_spin->setRange(0, 2);
        m_spin->setValue(1);
        m_spin->setFocusPolicy(Qt::NoFocus);
        connect(m_spin, &QScrollBar::actionTriggered, this, [this](int action) {
            if (action == QAbstractSlider::SliderSingleStepSub)
                OnSpin(kSpinUp);
            else if (action == QAbstractSlider::SliderSingleStepAdd)
                OnSpin(kSpinDown);
            m_spin->setSliderPosition(1);
        });
    }
    setTextMargins(0, 0, kSpinWidth, 0);
    PlaceSpin();
    m_spin->setVisible(!m_readOnly);
}

void DDateTimeCtrl::PlaceSpin() {
    if (m_spin)
        m_spin->setGeometry(width() - kSpinWidth - 1, 1, kSpinWidth, std::max(0, height() - 2));
}

void DDateTimeCtrl::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    PlaceSpin();
}

void DDateTimeCtrl::SetDateTime(const QDateTime& value) {
    m_value = WholeSeconds(value);
    RebuildText();
}

QDateTime DDateTimeCtrl::GetDateTime() const {
    return m_null ? platform::WallClock(QDate(1970, 1, 1)) : m_value;
}

void DDateTimeCtrl::SetNull(bool null) {
    m_null = null;
    RebuildText();
}

void DDateTimeCtrl::SetReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    QLineEdit::setReadOnly(readOnly);
    if (m_spin)
        m_spin->setVisible(!readOnly);
}

void DDateTimeCtrl::EnableWindow(bool enable) {
    setEnabled(enable);
}

void DDateTimeCtrl::SetForeColor(COLORREF colour) {
    m_fore = colour;
    vqcontrol::SetPaletteColour(*this, QPalette::Text, colour);
}

void DDateTimeCtrl::SetBackColor(COLORREF colour) {
    m_back = colour;
    vqcontrol::SetPaletteColour(*this, QPalette::Base, colour);
}

int DDateTimeCtrl::SectionValue(int token) const {
    const QDate date = m_value.date();
    const QTime time = m_value.time();
    switch (Resolve(token)) {
    case kYear4:
        return date.year();
    case kYear2:
        return date.year() % 100;
    case kMonth:
        return date.month();
    case kDay:
        return date.day();
    case kHour:
        return time.hour();
    case kMinute:
        return time.minute();
    case kSecond:
        return time.second();
    default:
        return 0;
    }
}

QString DDateTimeCtrl::SectionText(int token) const {
    if (Resolve(token) == kYear4)
        return Padded(SectionValue(token), 4, QLatin1Char('0'));
    return Two(SectionValue(token));
}

void DDateTimeCtrl::RebuildText() {
    QString text = m_mask;
    auto put = [&](const char* pattern, const QString& digits) {
        const qsizetype at = m_mask.indexOf(QLatin1String(pattern));
        if (at >= 0)
            text.replace(at, 2, m_null ? QStringLiteral("??") : digits);
    };
    const QDate date = m_value.date();
    const QTime time = m_value.time();
    put("yy", Two((date.year() / 100) % 100));
    put("YY", Two(date.year() % 100));
    put("MM", Two(date.month()));
    put("DD", Two(date.day()));
    put("hh", Two(time.hour()));
    put("mm", Two(time.minute()));
    put("ss", Two(time.second()));
    setText(text);
    SelectCurrent();
    LoadTyped();
}

void DDateTimeCtrl::SelectCurrent() {
    if (m_current < 0 || m_current >= m_sections.size())
        return;
    const Span span = SpanOf(m_sections[m_current]);
    if (span.start >= 0)
        setSelection(span.start, span.length);
}

void DDateTimeCtrl::LoadTyped() {
    const int token = CurrentToken();
    if (token == kNone)
        return;
    m_typed = SectionValue(token);
    m_typedCount = token == kYear4 ? 4 : 2;
    m_typedDirty = false;
}

void DDateTimeCtrl::ShowSection() {
    const int token = CurrentToken();
    if (token == kNone)
        return;
    const Span span = SpanOf(token);
    if (span.start < 0)
        return;
    QString shown = text();
    shown.replace(span.start, span.length, SectionText(token));
    setText(shown);
    SelectCurrent();
}

void DDateTimeCtrl::SetSelete(int pos) {
    if (m_mask.isEmpty())
        return;
    pos = std::clamp(pos, 0, static_cast<int>(m_mask.size()) - 1);
    const QChar after = m_mask[pos];
    const QChar before = pos > 0 ? m_mask[pos - 1] : QChar();
    auto either = [&](char c) { return after == QLatin1Char(c) || before == QLatin1Char(c); };
    const bool hasYear4 = m_mask.contains(QLatin1String("yyYY"));
    int token = kNone;
    if ((either('y') || either('Y')) && hasYear4)
        token = kYear4;
    else if (either('Y') && m_mask.contains(QLatin1String("YY")))
        token = kYear2;
    else if (either('M'))
        token = kMonth;
    else if (either('D'))
        token = kDay;
    else if (either('h'))
        token = kHour;
    else if (either('m'))
        token = kMinute;
    else if (either('s'))
        token = kSecond;
    m_current = -1;
    for (int i = 0; i < m_sections.size(); ++i)
        if (token != kNone && Resolve(m_sections[i]) == token) {
            m_current = i;
            break;
        }
    SelectCurrent();
    LoadTyped();
}

void DDateTimeCtrl::SetParts(int year, int month, int day, int hour, int minute, int second) {
    month = std::clamp(month, 1, 12);
    day = std::clamp(day, 1, DaysOfMonth(year, month));
    m_value = platform::WallClock(QDate(year, month, day), QTime(hour, minute, second));
}

void DDateTimeCtrl::Commit() {
    const int token = CurrentToken();
    if (token == kNone || !m_typedDirty)
        return;
    const QDate d = m_value.date();
    const QTime t = m_value.time();
    int year = d.year(), month = d.month(), day = d.day();
    int hour = t.hour(), minute = t.minute(), second = t.second();
    switch (token) {
    case kYear4:
        year = std::clamp(m_typed, kMinYear, kMaxYear);
        break;
    case kYear2:
        year = m_typed < kTwoDigitPivot ? 2000 + m_typed : 1900 + m_typed;
        break;
    case kMonth:
        month = std::max(m_typed, 1);
        break;
    case kDay:
        day = std::max(m_typed, 1);
        break;
    case kHour:
        hour = m_typed;
        break;
    case kMinute:
        minute = m_typed;
        break;
    case kSecond:
        second = m_typed;
        break;
    }
    // A day beyond the month is limited to its last day, never carried into the next month.
    SetParts(year, month, day, hour, minute, second);
    LoadTyped();
}

void DDateTimeCtrl::Step(bool up) {
    const QDate d = m_value.date();
    const QTime t = m_value.time();
    int year = d.year(), month = d.month(), day = d.day();
    int hour = t.hour(), minute = t.minute(), second = t.second();
    auto wrap = [up](int value, int low, int high) {
        if (up)
            return value >= high ? low : value + 1;
        return value <= low ? high : value - 1;
    };
    switch (CurrentToken()) {
    case kYear4:
    case kYear2:
        year = wrap(year, kMinYear, kMaxYear);
        break;
    case kMonth:
        month = wrap(month, 1, 12);
        break;
    case kDay:
        day = wrap(day, 1, DaysOfMonth(year, month));
        break;
    case kHour:
        hour = wrap(hour, 0, 23);
        break;
    case kMinute:
        minute = wrap(minute, 0, 59);
        break;
    case kSecond:
        second = wrap(second, 0, 59);
        break;
    default:
        return;
    }
    SetParts(year, month, day, hour, minute, second);
    LoadTyped();
    RefreshShownSections();
}

void DDateTimeCtrl::RefreshShownSections() {
    // A step may limit the day as well: every section that shows digits shows the value.
    QString shown = text();
    for (int token : m_sections) {
        const Span span = SpanOf(token);
        if (span.start < 0 || span.start + span.length > shown.size() ||
            shown.mid(span.start, span.length).contains(QLatin1Char('?')))
            continue;
        shown.replace(span.start, span.length, SectionText(token));
    }
    setText(shown);
    SelectCurrent();
}

void DDateTimeCtrl::TypeDigit(int digit) {
    const int token = CurrentToken();
    if (token == kNone)
        return;
    QString shown;
    if (token == kYear4 || token == kYear2) {
        const int width = token == kYear4 ? 4 : 2;
        if (m_typedCount >= width) {
            m_typed = digit;
            m_typedCount = 1;
        } else {
            m_typed = m_typed * 10 + digit;
            ++m_typedCount;
        }
        shown = Padded(m_typed, width, QLatin1Char(' '));
    } else {
        int limit = 59;
        if (token == kMonth)
            limit = 12;
        else if (token == kDay)
            limit = DaysOfMonth(m_value.date().year(), m_value.date().month());
        else if (token == kHour)
            limit = 23;
        if (m_typedCount >= 2) {
            m_typed = digit;
            m_typedCount = 1;
        } else if (m_typed * 10 + digit > limit) {
            m_typed = digit;
        } else {
            m_typed = m_typed * 10 + digit;
            ++m_typedCount;
        }
        shown = m_typedCount == 1 ? Padded(m_typed, 2, QLatin1Char(' ')) : Two(m_typed);
    }
    m_typedDirty = true;
    const Span span = SpanOf(token);
    QString all = text();
    all.replace(span.start, span.length, shown);
    setText(all);
    SelectCurrent();
}

void DDateTimeCtrl::ClearNullWhenFilled() {
    if (m_null && !text().contains(QLatin1Char('?')))
        m_null = false;
}

void DDateTimeCtrl::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!m_readOnly)
            Step(event->key() == Qt::Key_Up);
        ShowSection();
        ClearNullWhenFilled();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        Commit();
        if (m_current >= 0 && !m_sections.isEmpty()) {
            const int n = static_cast<int>(m_sections.size());
            m_current = (m_current + (event->key() == Qt::Key_Left ? n - 1 : 1)) % n;
            LoadTyped();
        }
        ShowSection();
        ClearNullWhenFilled();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->ignore(); // the dialog's keys
        return;
    default:
        break;
    }
    const QString typed = event->text();
    if (!m_readOnly && typed.size() == 1 && typed[0] >= QLatin1Char('0') &&
        typed[0] <= QLatin1Char('9'))
        TypeDigit(typed[0].unicode() - '0');
    // Every other key and character is dropped: the text changes only section by section.
}

void DDateTimeCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    Commit();
    ShowSection();
    m_clicking = true;
    setFocus(Qt::MouseFocusReason);
    m_clicking = false;
    SetSelete(cursorPositionAt(event->position().toPoint()));
    ShowSection();
    ClearNullWhenFilled();
}

void DDateTimeCtrl::mouseMoveEvent(QMouseEvent*) {}
void DDateTimeCtrl::mouseReleaseEvent(QMouseEvent*) {}
void DDateTimeCtrl::mouseDoubleClickEvent(QMouseEvent*) {}

void DDateTimeCtrl::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    m_focus = true;
    if (m_clicking)
        return;
    if (m_current < 0 && !m_sections.isEmpty())
        m_current = 0;
    LoadTyped();
    ShowSection();
}

void DDateTimeCtrl::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    m_focus = false;
    Commit();
    ShowSection();
    ClearNullWhenFilled();
}

void DDateTimeCtrl::OnSpin(int direction) {
    if (direction != kSpinUp && direction != kSpinDown)
        return;
    Step(direction == kSpinUp);
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    ShowSection();
}
