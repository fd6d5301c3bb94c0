#include "outside/excel/NumberFormat.h"

#include "outside/excel/DecimalDigits.h"
#include "outside/excel/FormatCode.h"

#include <algorithm>
#include <cmath>

namespace excel {

using format::Section;
using format::Tok;
using format::Token;

struct NumberFormat::Parsed {
    QVector<Section> numbers; // up to three: positive (or all), negative, zero
    bool hasText = false;
    Section text;
};

namespace {

// Digits set into placeholders from the right: the leftmost takes the digits beyond them, a
// '0' with no digit shows 0, a '?' a blank, a '#' nothing; with grouping, a separator after
// every third digit from the right. One text per placeholder, in their order.
QVector<QString> PlaceDigits(const QByteArray& digits, const QVector<QChar>& holders,
                             bool grouping) {
    QVector<QString> out(holders.size());
    qsizetype next = digits.size() - 1;
    int placed = 0;
    for (qsizetype j = holders.size() - 1; j >= 0; --j) {
        QString rev;
        auto put = [&](char c) {
            if (grouping && placed > 0 && placed % 3 == 0)
                rev += QLatin1Char(',');
            rev += QLatin1Char(c);
            ++placed;
        };
        if (next >= 0) {
            put(digits[next--]);
            if (j == 0)
                while (next >= 0)
                    put(digits[next--]);
        } else if (holders[j] == QLatin1Char('0')) {
            put('0');
        } else if (holders[j] == QLatin1Char('?')) {
            rev += QLatin1Char(' ');
        }
        std::reverse(rev.begin(), rev.end());
        out[j] = rev;
    }
    return out;
}

// Digits from the left, as after a point: trailing zeros under '#' vanish, under '?' blank.
QVector<QString> PlaceFromLeft(const QByteArray& digits, const QVector<QChar>& holders) {
    QVector<QString> out(holders.size());
    bool trailing = true;
    for (qsizetype j = holders.size() - 1; j >= 0; --j) {
        const char c = j < digits.size() ? digits[j] : '0';
        if (trailing && c == '0' && holders[j] != QLatin1Char('0')) {
            out[j] = holders[j] == QLatin1Char('?') ? QStringLiteral(" ") : QString();
            continue;
        }
        trailing = false;
        out[j] = QLatin1Char(c);
    }
    return out;
}

QVector<QChar> Holders(const Section& s, Token::Part part) {
    QVector<QChar> holders;
    for (const Token& t : s.tokens)
        if (t.kind == Tok::Digit && t.part == part)
            holders.push_back(t.ch);
    return holders;
}

QByteArray DigitsOf(qint64 value) {
    return value == 0 ? QByteArray() : QByteArray::number(value);
}

// The section's tokens written out, each digit placeholder taking the next text of its part.
struct Written {
    QVector<QString> parts[5];
    QString beforePoint; // the whole digits of a format without placeholders before its point
    QString exponentSign;
    QString general;
    bool blankFraction = false; // the slash and a fixed denominator as blanks

    QString Write(const Section& s, bool minus) const {
        QString out;
        if (minus)
            out += QLatin1Char('-');
        int next[5] = {0, 0, 0, 0, 0};
        bool afterSlash = false;
        for (const Token& t : s.tokens) {
            const bool denominator = afterSlash;
            afterSlash = t.kind == Tok::Slash;
            switch (t.kind) {
            case Tok::Literal:
                out += blankFraction && denominator ? QString(t.text.size(), QLatin1Char(' '))
                                                    : t.text;
                break;
            case Tok::Digit:
                out += parts[t.part].value(next[t.part]++);
                break;
            case Tok::Point:
                out += beforePoint + QLatin1Char('.');
                break;
            case Tok::Percent:
                out += QLatin1Char('%');
                break;
            case Tok::Exponent:
                out += t.text + exponentSign;
                break;
            case Tok::Slash:
                out += QLatin1Char(blankFraction ? ' ' : '/');
                break;
            case Tok::General:
                out += general;
                break;
            default:
                break;
            }
        }
        return out;
    }
};

// "# ?/?" and its kin: the nearest fraction whose denominator fits its placeholders, or the
// fixed denominator; without a whole part the fraction may be above 1.
QString WriteFraction(const Section& s, double magnitude, bool negative) {
    const QVector<QChar> wholeHolders = Holders(s, Token::Integer);
    const bool hasWhole = !wholeHolders.isEmpty();
    double whole = hasWhole ? std::floor(magnitude) : 0;
    const double frac = magnitude - whole;
    qint64 num = 0, den = 1;
    if (s.denominator > 0) {
        den = s.denominator;
        num = std::llround(frac * static_cast<double>(den));
    } else {
        qint64 maxDen = 1;
        for (int i = 0; i < std::clamp(s.denominatorDigits, 1, 4); ++i)
            maxDen *= 10;
        double best = 2;
        for (qint64 d = 1; d < maxDen && best > 0; ++d) {
            const qint64 n = std::llround(frac * static_cast<double>(d));
            const double err = std::fabs(frac - static_cast<double>(n) / static_cast<double>(d));
            if (err < best) {
                best = err;
                num = n;
                den = d;
            }
        }
    }
    if (hasWhole && num == den) {
        whole += 1;
        num = 0;
    }
    if (num == 0 && whole == 0)
        negative = false;
    const QByteArray wholeDigits = DecimalDigits::Of(whole).Whole();
    Written w;
    w.parts[Token::Integer] = PlaceDigits(wholeDigits.isEmpty() && num == 0 ? "0" : wholeDigits,
                                          wholeHolders, s.thousands);
    w.parts[Token::Numerator] = PlaceDigits(DigitsOf(num), Holders(s, Token::Numerator), false);
    const QByteArray denDigits = QByteArray::number(den);
    const QVector<QChar> denHolders = Holders(s, Token::Denominator);
    QVector<QString> denTexts(denHolders.size());
    for (qsizetype j = 0; j < denHolders.size(); ++j) {
        if (j < denDigits.size())
            denTexts[j] = QLatin1Char(denDigits[j]);
        else if (denHolders[j] != QLatin1Char('#'))
            denTexts[j] =
                denHolders[j] == QLatin1Char('0') ? QStringLiteral("0") : QStringLiteral(" ");
    }
    if (!denTexts.isEmpty() && denDigits.size() > denTexts.size())
        denTexts.back() += QString::fromLatin1(denDigits.mid(denTexts.size()));
    w.parts[Token::Denominator] = denTexts;
    if (hasWhole && num == 0) {
        // No fraction to show: blanks where it would stand.
        w.blankFraction = true;
        w.parts[Token::Numerator].fill(QStringLiteral(" "));
        w.parts[Token::Denominator].fill(QStringLiteral(" "));
    }
    return w.Write(s, negative);
}

QString WriteNumber(const Section& s, double value) {
    bool negative = value < 0;
    double magnitude = std::fabs(value);
    for (int i = 0; i < s.percent; ++i)
        magnitude *= 100;
    for (int i = 0; i < s.divisions; ++i)
        magnitude /= 1000;
    if (s.fraction)
        return WriteFraction(s, magnitude, negative);

    Written w;
    if (s.hasGeneral) {
        w.general = GeneralNumberText(magnitude);
        if (s.integerDigits + s.fractionDigits == 0 && !s.exponent)
            return w.Write(s, negative && magnitude != 0);
    }
    const QVector<QChar> wholeHolders = Holders(s, Token::Integer);
    DecimalDigits d = DecimalDigits::Of(magnitude);
    int exponent = 0;
    if (s.exponent && !d.IsZero()) {
        const int k = std::max<int>(1, static_cast<int>(wholeHolders.size()));
        // "##0.0E+0": exponents in steps of the placeholders; "0.00E+00": one digit before.
        const bool steps = k > 1 && wholeHolders.front() == QLatin1Char('#');
        const int lead = d.point - 1;
        exponent = steps ? static_cast<int>(std::floor(lead / static_cast<double>(k))) * k
                         : lead - (k - 1);
        for (int round = 0; round < 2; ++round) {
            DecimalDigits m = d;
            m.Shift(-exponent);
            m.RoundTo(s.fractionDigits);
            if (m.point <= k || round == 1) {
                d = m;
                break;
            }
            exponent += steps ? k : 1; // 9.99 rounded up to 10.0
        }
    } else {
        d.RoundTo(s.fractionDigits);
    }
    if (d.IsZero())
        negative = false;

    const QByteArray whole = d.Whole();
    w.parts[Token::Integer] = PlaceDigits(whole, wholeHolders, s.thousands);
    if (wholeHolders.isEmpty() && !whole.isEmpty())
        w.beforePoint = QString::fromLatin1(whole);
    w.parts[Token::Fraction] =
        PlaceFromLeft(d.Places(s.fractionDigits), Holders(s, Token::Fraction));
    if (s.exponent) {
        w.exponentSign = exponent < 0 ? QStringLiteral("-") : QString();
        for (const Token& t : s.tokens)
            if (t.kind == Tok::Exponent && t.ch == QLatin1Char('+') && exponent >= 0)
                w.exponentSign = QStringLiteral("+");
        QByteArray digits = QByteArray::number(std::abs(exponent));
        if (digits.size() < std::max(1, s.exponentDigits))
            digits.prepend(QByteArray(std::max(1, s.exponentDigits) - digits.size(), '0'));
        w.parts[Token::Exp] = PlaceDigits(digits, Holders(s, Token::Exp), false);
    }
    return w.Write(s, negative);
}

bool NegativeOnly(const Section& s) {
    return (s.cond == format::Cond::Lt && s.condValue <= 0) ||
           (s.cond == format::Cond::Le && s.condValue < 0);
}

} // namespace

NumberFormat::NumberFormat(const QString& code) {
    auto parsed = std::make_shared<Parsed>();
    QStringList sections = format::SplitSections(code);
    if (sections.size() > 4)
        sections = sections.mid(0, 4);
    QVector<Section> all;
    for (const QString& text : sections)
        all.push_back(format::ParseSection(text));
    // The fourth section is for texts; with fewer, a last one with '@' is.
    if (all.size() == 4 || (all.size() > 1 && all.back().hasText) ||
        (all.size() == 1 && all.back().hasText && all.back().integerDigits == 0)) {
        parsed->hasText = true;
        parsed->text = all.takeLast();
    }
    const bool general = all.size() == 1 && all[0].tokens.size() == 1 &&
                         all[0].tokens[0].kind == Tok::General && all[0].cond == format::Cond::None;
    if (!general && !(all.size() == 1 && code.trimmed().isEmpty()))
        parsed->numbers = all;
    m_parsed = parsed;
}

QString NumberFormat::FormatNumber(double value, bool date1904) const {
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    const QVector<Section>& n = m_parsed->numbers;
    if (n.isEmpty())
        return GeneralNumberText(value);
    const bool conditional =
        n[0].cond != format::Cond::None || (n.size() > 1 && n[1].cond != format::Cond::None);
    int pick = 0;
    bool dropMinus = false;
    if (!conditional) {
        if (value < 0 && n.size() >= 2) {
            pick = 1;
            dropMinus = true;
        } else if (value == 0 && n.size() >= 3) {
            pick = 2;
        }
    } else {
        if (n[0].Matches(value))
            pick = 0;
        else if (n.size() >= 2 && n[1].cond != format::Cond::None && n[1].Matches(value))
            pick = 1;
        else if (n.size() >= 3)
            pick = 2;
        else if (n.size() == 2 && n[1].cond == format::Cond::None)
            pick = 1;
        else
            return GeneralNumberText(value);
        dropMinus = NegativeOnly(n[pick]);
    }
    const Section& s = n[pick];
    if (s.isDate)
        return format::RenderDate(s, value, date1904);
    return WriteNumber(s, dropMinus ? std::fabs(value) : value);
}

QString NumberFormat::FormatText(const QString& text) const {
    if (!m_parsed->hasText)
        return text;
    QString out;
    for (const Token& t : m_parsed->text.tokens) {
        if (t.kind == Tok::Literal)
            out += t.text;
        else if (t.kind == Tok::Text)
            out += text;
    }
    return out;
}

QString GeneralNumberText(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    if (value == 0)
        return QStringLiteral("0");
    if (std::fabs(value) < 1e11 && value == std::trunc(value)) // whole numbers that fit
        return QString::number(static_cast<qint64>(value));
    // A standard-width cell holds 11 characters (a minus sign aside): the number as kept (15
    // significant digits) when it fits; else rounded to fit, from 0.0001 up to 11 whole
    // digits; else in exponent form with 6 significant digits.
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const DecimalDigits d = DecimalDigits::Of(std::fabs(value));
    constexpr int kWidth = 11;
    const QByteArray plain = d.Plain();
    if (plain.size() <= kWidth)
        return sign + QString::fromLatin1(plain);
    const int lead = d.point - 1;
    if (lead >= -4 && lead < kWidth) {
        DecimalDigits r = d;
        r.RoundTo(lead >= 0 ? std::max(0, kWidth - 2 - lead) : kWidth - 2);
        const QByteArray fitted = r.Plain();
        if (fitted.size() <= kWidth && !r.IsZero())
            return sign + QString::fromLatin1(fitted);
    }
    DecimalDigits m = d;
    int exponent = lead;
    m.Shift(-exponent);
    m.RoundTo(5);
    if (m.point > 1) { // 9.999996 rounded up to 10
        m.Shift(-1);
        ++exponent;
    }
    QByteArray digits = QByteArray::number(std::abs(exponent));
    if (digits.size() < 2)
        digits.prepend('0');
    return sign + QString::fromLatin1(m.Plain()) + QLatin1Char('E') +
           QLatin1Char(exponent < 0 ? '-' : '+') + QString::fromLatin1(digits);
}

QString BuiltInFormatCode(int index) {
    // The spreadsheet's own formats, as a Chinese (zh-CN) system shows them where they follow
    // the system's settings (currency, short date, the Asian date and time forms).
    switch (index) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 5:
        return QStringLiteral("\"¥\"#,##0;\"¥\"\\-#,##0");
    case 6:
        return QStringLiteral("\"¥\"#,##0;[Red]\"¥\"\\-#,##0");
    case 7:
        return QStringLiteral("\"¥\"#,##0.00;\"¥\"\\-#,##0.00");
    case 8:
        return QStringLiteral("\"¥\"#,##0.00;[Red]\"¥\"\\-#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 11:
        return QStringLiteral("0.00E+00");
    case 12:
        return QStringLiteral("# ?/?");
    case 13:
        return QStringLiteral("# ?\?/??"); // "?\?" keeps the compiler from a trigraph
    case 14:
        return QStringLiteral("yyyy/m/d");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
        return QStringLiteral("h:mm AM/PM");
    case 19:
        return QStringLiteral("h:mm:ss AM/PM");
    case 20:
        return QStringLiteral("h:mm");
    case 21:
        return QStringLiteral("h:mm:ss");
    case 22:
        return QStringLiteral("yyyy/m/d h:mm");
    case 27:
    case 36:
    case 50:
    case 52:
    case 57:
        return QStringLiteral("yyyy\"年\"m\"月\"");
    case 28:
    case 29:
    case 51:
    case 53:
    case 54:
    case 58:
        return QStringLiteral("m\"月\"d\"日\"");
    case 30:
        return QStringLiteral("m-d-yy");
    case 31:
        return QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");
    case 32:
        return QStringLiteral("h\"时\"mm\"分\"");
    case 33:
        return QStringLiteral("h\"时\"mm\"分\"ss\"秒\"");
    case 34:
    case 55:
        return QStringLiteral("上午/下午h\"时\"mm\"分\"");
    case 35:
    case 56:
        return QStringLiteral("上午/下午h\"时\"mm\"分\"ss\"秒\"");
    case 37:
        return QStringLiteral("#,##0_);(#,##0)");
    case 38:
        return QStringLiteral("#,##0_);[Red](#,##0)");
    case 39:
        return QStringLiteral("#,##0.00_);(#,##0.00)");
    case 40:
        return QStringLiteral("#,##0.00_);[Red](#,##0.00)");
    case 41:
        return QStringLiteral("_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)");
    case 42:
        return QStringLiteral("_(\"¥\"* #,##0_);_(\"¥\"* (#,##0);_(\"¥\"* \"-\"_);_(@_)");
    case 43:
        return QStringLiteral("_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)");
    case 44:
        return QStringLiteral("_(\"¥\"* #,##0.00_);_(\"¥\"* (#,##0.00);_(\"¥\"* \"-\"??_);_(@_)");
    case 45:
        return QStringLiteral("mm:ss");
    case 46:
        return QStringLiteral("[h]:mm:ss");
    case 47:
        return QStringLiteral("mm:ss.0");
    case 48:
        return QStringLiteral("##0.0E+0");
    case 49:
        return QStringLiteral("@");
    default:
        return QStringLiteral("General");
    }
}

} // namespace excel
