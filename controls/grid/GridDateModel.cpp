/*
 * Keeps a date as three separate fields and turns digits, steps and text into valid values for
 * them. Entering a section or stepping normalises the fields, while typed digits go in raw so that
 * a number can be built up over several keys. The digit count tells whether the next digit starts
 * a section afresh or extends it, so changing section, stepping or loading a value resets it.
 * Reading the value completes a partly filled date from the clock, and a wholly empty date stays
 * empty.
 */
#include "controls/grid/GridDateModel.h"

namespace grid {

namespace {

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// An empty field becomes blanks, so the mask keeps its length. For example, 7 in width 2 gives
// "07", or " 7" while it is being typed; longer numbers are cut to the width.
QString Field(int value, int width, bool spaces) {
    if (value < 0)
        return QString(width, u' ');
    return QString::number(value).rightJustified(width, spaces ? u' ' : u'0', true);
}

// An unsigned number of at most `width` digits at `pos`; -1 when no digit stands there.
short ReadField(const QString& text, int pos, int width) {
    int value = 0, n = 0;
    // isDigit also accepts digits of other scripts, so the range test limits input to ASCII.
    while (n < width && pos + n < text.size() && text[pos + n].isDigit() &&
           text[pos + n].unicode() < 128) {
        value = value * 10 + text[pos + n].digitValue();
        ++n;
    }
    return n == 0 ? -1 : static_cast<short>(value);
}

} // namespace

int GridDateModel::DaysInMonth(int year, int month) {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        // This changes the model, not just the result: 24 becomes 2024 and 75 becomes 1975. The
        // callers here pass m_year, and widening does not alter its leap status, so the unwidened
        // argument still gives the right February.
        if (year >= 0 && year < 100 && m_year != -1)
            m_year = static_cast<short>(m_year < 60 ? m_year + 2000 : m_year + 1900);
        return IsLeap(year) ? 29 : 28;
    default:
        return 0;
    }
}

void GridDateModel::Normalise() {
    if (m_year != -1) {
        int y = m_year;
        if (y >= 10000)
            y %= 10000;
        // 5 becomes 2005, 75 becomes 1975 and 202 becomes 2020. Stepping up from 9999 gives 10000,
        // which is cut to 0 and then becomes 2000.
        if (y < 1000)
            y = y >= 100 ? y * 10 : y >= 60 ? y + 1900 : y + 2000;
        m_year = static_cast<short>(y);
    }
    if (m_month == 0)
        m_month = 1;
    else if (m_month > 12)
        m_month = 12;
    if (m_day == 0) {
        m_day = 1;
    } else if (m_day != -1) {
        // An empty month has 0 days, so a day entered without a month drops to 0 here; the next
        // pass with a month turns that into 1.
        const int days = DaysInMonth(m_year, m_month);
        if (m_day > days)
            m_day = static_cast<short>(days);
    }
}

QString GridDateModel::Display(Section typing) const {
    return Field(m_year, 4, typing == Year) + u'-' + Field(m_month, 2, typing == Month) + u'-' +
           Field(m_day, 2, typing == Day);
}

GridDateModel::Section GridDateModel::SectionAt(int pos) {
    if (pos >= 0 && pos <= 3)
        return Year;
    if (pos == 5 || pos == 6)
        return Month;
    if (pos == 8 || pos == 9)
        return Day;
    return None;
}

int GridDateModel::SectionStart(Section s) {
    return s == Month ? 5 : s == Day ? 8 : 0;
}

// Separators and the end of the text resolve to the left: position 4 gives Year, 7 gives Month and
// 10 gives Day.
GridDateModel::Section GridDateModel::NearestSection(int pos) {
    for (int d = 0; d <= 10; ++d) {
        if (Section s = SectionAt(pos - d); s != None)
            return s;
        if (Section s = SectionAt(pos + d); s != None)
            return s;
    }
    return None;
}

bool GridDateModel::TypeDigit(int digit) {
    if (digit < 0 || digit > 9 || m_section == None)
        return false;
    if (m_section == Year) {
        // Digits shift in from the right, so 2, 0, 2, 4 builds 2024 and a fifth digit starts
        // again. Leading zeros are not counted.
        m_year = static_cast<short>(m_count == 0 ? digit : (m_year % 1000) * 10 + digit);
        if (m_year != 0)
            m_count = (m_count + 1) % 4;
        return true;
    }
    short& field = m_section == Month ? m_month : m_day;
    if (m_count == 0) {
        field = static_cast<short>(digit);
        m_count = digit == 0 ? 0 : 1;
        return true;
    }
    const int limit = m_section == Month ? 12 : DaysInMonth(m_year, m_month);
    const int value = field * 10 + digit;
    // A digit that would overflow starts the field anew: 1 then 3 in the month gives 3, still open
    // for a second digit, while 1 then 2 gives 12 and closes it.
    if (value > limit) {
        field = static_cast<short>(value % 10);
        m_count = field != 0 ? 1 : 0;
    } else {
        field = static_cast<short>(value);
        m_count = 0;
    }
    return true;
}

void GridDateModel::Step(int direction) {
    Normalise();
    switch (m_section) {
    case Year:
        m_year = static_cast<short>(m_year + direction);
        break;
    case Month:
        m_month = static_cast<short>(m_month + direction);
        // Months and days wrap without carrying into the next field; an empty month also lands
        // here, on 1 going up or 12 going down.
        if (m_month > 12 || m_month < 1)
            m_month = direction > 0 ? 1 : 12;
        break;
    case Day: {
        m_day = static_cast<short>(m_day + direction);
        const int days = DaysInMonth(m_year, m_month);
        if (m_day > days || m_day < 1)
            m_day = static_cast<short>(direction > 0 ? 1 : days);
        break;
    }
    case None:
        return;
    }
    // A new year or month can shorten the month, so 2024-02-29 stepped up a year becomes
    // 2025-02-28.
    Normalise();
    m_count = 0;
}

void GridDateModel::Enter(Section s) {
    m_section = s;
    Normalise();
    m_count = 0;
}

GridDateModel::Section GridDateModel::Previous() const {
    return m_section == Day ? Month : m_section == Month ? Year : None;
}

GridDateModel::Section GridDateModel::Next() const {
    return m_section == Year ? Month : m_section == Month ? Day : None;
}

void GridDateModel::SetValue(const QString& text) {
    // One editor serves every row: a section the text lacks is empty, never the last row's.
    m_year = m_month = m_day = -1;
    if (!text.isEmpty()) {
        // The fields are read at the fixed places of the mask, and the separators are not checked.
        m_year = ReadField(text, 0, 4);
        m_month = ReadField(text, 5, 2);
        m_day = ReadField(text, 8, 2);
        Normalise();
    }
    m_count = 0;
}

void GridDateModel::FillFromToday() {
    const QDate today = m_today();
    if (m_year == -1)
        m_year = static_cast<short>(today.year());
    if (m_month == -1)
        m_month = static_cast<short>(today.month());
    if (m_day == -1)
        m_day = static_cast<short>(today.day());
}

// Reading is not passive: the model itself keeps the completed date afterwards.
QString GridDateModel::Value() {
    // Normalised again after filling, so a day kept at 0 by an empty month never leaves.
    Complete();
    return AllEmpty() ? QString() : Display();
}

void GridDateModel::Complete() {
    Normalise();
    if (AllEmpty())
        return;
    FillFromToday();
    Normalise();
}

} // namespace grid
