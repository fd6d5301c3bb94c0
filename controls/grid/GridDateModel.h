#pragma once
// The value behind the grid's date editor: year, month and day (each -1 when empty) shown in
// the mask "0000-00-00", one section worked on at a time. Pure logic; the edit shows it.
#include <QDate>
#include <QString>
#include <functional>

namespace grid {

class GridDateModel {
public:
    enum Section { None, Year, Month, Day };

    // The clock that fills empty fields; tests give a fixed day.
    void SetToday(std::function<QDate()> today) { m_today = std::move(today); }

    short YearValue() const { return m_year; }
    short MonthValue() const { return m_month; }
    short DayValue() const { return m_day; }
    Section Current() const { return m_section; }
    int DigitCount() const { return m_count; }
    bool AllEmpty() const { return m_year == -1 && m_month == -1 && m_day == -1; }

    // Days of the month (0 for an invalid month); a two-digit year is widened first.
    int DaysInMonth(int year, int month);
    void Normalise();

    // The shown text; the section `typing` (right after a digit) is filled with spaces.
    QString Display(Section typing = None) const;
    static Section SectionAt(int pos);
    static int SectionStart(Section s);
    static int SectionLength(Section s) { return s == Year ? 4 : s == None ? 0 : 2; }
    // The section nearest to a text position (searching left first, then right).
    static Section NearestSection(int pos);

    // A digit typed into the current section; false when nothing was taken.
    bool TypeDigit(int digit);
    // One step up (+1) or down (-1) of the current section.
    void Step(int direction);
    // Makes `s` current (normalising and starting a fresh count).
    void Enter(Section s);
    Section Previous() const;
    Section Next() const;

    // The value the grid writes into the editor / reads back (filling empty fields from today).
    void SetValue(const QString& text);
    QString Value();
    // Losing the focus: a partly entered date is completed from today.
    void Complete();

private:
    void FillFromToday();

    short m_year = -1, m_month = -1, m_day = -1;
    Section m_section = None;
    int m_count = 0;
    std::function<QDate()> m_today = [] { return QDate::currentDate(); };
};

} // namespace grid
