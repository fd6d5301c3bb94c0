#pragma once
// A number format code read into sections of tokens (used by NumberFormat only).
#include <QString>
#include <QStringList>
#include <QVector>

namespace excel::format {

enum class Tok : quint8 {
    Literal,  // text: shown as it stands
    Digit,    // ch: the placeholder '0', '#' or '?'
    Point,    // the decimal point
    Comma,    // thousands separator or a division by 1000 (Section tells which)
    Percent,  //
    Exponent, // text: the letter as written; ch: '+' shows the sign of positive exponents
    Slash,    // between numerator and denominator
    General,  // the number as General shows it
    Text,     // '@': the cell's text
    Year2,
    Year4,
    Month,
    Month2,
    MonthAbbr,
    MonthName,
    MonthLetter,
    Day,
    Day2,
    DayAbbr,
    DayName,
    WeekdayShort, // "aaa": 一 … 日
    WeekdayLong,  // "aaaa": 星期一 …
    Hour,
    Hour2,
    Minute,
    Minute2,
    Second,
    Second2,
    SubSecond, // width: digits of the fraction of a second, after its point
    AmPm,      // text: the morning form, text2: the afternoon form
    ElapsedHours,
    ElapsedMinutes,
    ElapsedSeconds, // width: the least digits shown
};

struct Token {
    Tok kind = Tok::Literal;
    QChar ch;
    int width = 0;
    QString text, text2;
    // Digit: where the placeholder stands in the number
    enum Part : quint8 { Integer, Fraction, Exp, Numerator, Denominator } part = Integer;
    bool thousands = false; // Comma: a separator (else a division by 1000)
};

enum class Cond : quint8 { None, Lt, Le, Gt, Ge, Eq, Ne };

struct Section {
    QVector<Token> tokens;
    Cond cond = Cond::None;
    double condValue = 0;
    bool isDate = false;
    bool hasAmPm = false;
    bool hasText = false;    // an '@'
    bool hasGeneral = false; //
    bool thousands = false;  // digits grouped by three
    int percent = 0;         // multiplications by 100
    int divisions = 0;       // divisions by 1000
    int integerDigits = 0;   // placeholders before the point (or the numerator)
    int fractionDigits = 0;  // placeholders after the point
    bool exponent = false;   //
    int exponentDigits = 0;  //
    bool fraction = false;   // "# ?/?" and its kin
    int denominator = 0;     // a fixed denominator, or 0
    int denominatorDigits = 0;
    int subSecondDigits = 0;

    bool Matches(double v) const;
};

// The sections of a format code, split at the semicolons outside quotes and brackets.
QStringList SplitSections(const QString& code);
Section ParseSection(const QString& text);

// A serial day number (its fraction the time of day) as a date or time section shows it.
QString RenderDate(const Section& section, double serial, bool date1904);

} // namespace excel::format
