#include "outside/excel/FormatCode.h"

namespace excel::format {
namespace {

char16_t Lower(char16_t u) {
    return u >= 'A' && u <= 'Z' ? static_cast<char16_t>(u | 0x20) : u;
}

bool At(const QString& s, int i, QStringView word) {
    return QStringView(s).sliced(i).startsWith(word, Qt::CaseInsensitive);
}

int RunLength(const QString& s, int i, char16_t lower) {
    int j = i;
    while (j < s.size() && Lower(s[j].unicode()) == lower)
        ++j;
    return j - i;
}

void Add(Section& sec, Tok kind, int width = 0) {
    Token t;
    t.kind = kind;
    t.width = width;
    sec.tokens.push_back(t);
}

void AddLiteral(Section& sec, const QString& text) {
    if (text.isEmpty())
        return;
    if (!sec.tokens.isEmpty() && sec.tokens.back().kind == Tok::Literal) {
        sec.tokens.back().text += text;
        return;
    }
    Token t;
    t.text = text;
    sec.tokens.push_back(t);
}

void AddAmPm(Section& sec, const QString& am, const QString& pm) {
    Token t;
    t.kind = Tok::AmPm;
    t.text = am;
    t.text2 = pm;
    sec.tokens.push_back(t);
    sec.hasAmPm = true;
}

// A bracketed part: a condition, elapsed time, a currency symbol; colours and locale
// choices change nothing of the text.
void ReadBracket(Section& sec, const QString& in) {
    if (in.startsWith(QLatin1Char('$'))) {
        QString symbol = in.mid(1);
        const int dash = symbol.indexOf(QLatin1Char('-'));
        if (dash >= 0)
            symbol.truncate(dash);
        AddLiteral(sec, symbol);
        return;
    }
    static const struct {
        const char16_t* op;
        Cond cond;
    } kOps[] = {{u"<=", Cond::Le}, {u">=", Cond::Ge}, {u"<>", Cond::Ne},
                {u"<", Cond::Lt},  {u">", Cond::Gt},  {u"=", Cond::Eq}};
    for (const auto& op : kOps) {
        const QStringView sign(op.op);
        if (!in.startsWith(sign))
            continue;
        bool ok = false;
        const double value = QStringView(in).sliced(sign.size()).trimmed().toDouble(&ok);
        if (ok) {
            sec.cond = op.cond;
            sec.condValue = value;
        }
        return;
    }
    if (in.isEmpty())
        return;
    const char16_t first = Lower(in[0].unicode());
    if ((first == 'h' || first == 'm' || first == 's') && RunLength(in, 0, first) == in.size()) {
        Add(sec,
            first == 'h'   ? Tok::ElapsedHours
            : first == 'm' ? Tok::ElapsedMinutes
                           : Tok::ElapsedSeconds,
            static_cast<int>(in.size()));
    }
}

bool IsDateToken(Tok k) {
    return k >= Tok::Year2 && k <= Tok::ElapsedSeconds;
}

void Tokenize(Section& sec, const QString& s) {
    const int n = static_cast<int>(s.size());
    for (int i = 0; i < n;) {
        const char16_t u = s[i].unicode();
        if (u == '"') {
            int j = static_cast<int>(s.indexOf(QLatin1Char('"'), i + 1));
            if (j < 0)
                j = n;
            AddLiteral(sec, s.mid(i + 1, j - i - 1));
            i = j + 1;
            continue;
        }
        if (u == '\\') {
            AddLiteral(sec, s.mid(i + 1, 1));
            i += 2;
            continue;
        }
        if (u == '_') { // the width of the next character, as a blank
            AddLiteral(sec, QStringLiteral(" "));
            i += 2;
            continue;
        }
        if (u == '*') { // fills the cell's width: nothing in a text
            i += 2;
            continue;
        }
        if (u == '[') {
            const int j = static_cast<int>(s.indexOf(QLatin1Char(']'), i + 1));
            if (j < 0) {
                AddLiteral(sec, s.mid(i));
                break;
            }
            ReadBracket(sec, s.mid(i + 1, j - i - 1));
            i = j + 1;
            continue;
        }
        if (At(s, i, u"General")) {
            Add(sec, Tok::General);
            i += 7;
            continue;
        }
        if (At(s, i, u"G/通用格式")) {
            Add(sec, Tok::General);
            i += 6;
            continue;
        }
        if (At(s, i, u"AM/PM")) {
            AddAmPm(sec, QStringLiteral("AM"), QStringLiteral("PM"));
            i += 5;
            continue;
        }
        if (At(s, i, u"A/P")) {
            AddAmPm(sec, s.mid(i, 1), s.mid(i + 2, 1));
            i += 3;
            continue;
        }
        if (At(s, i, u"上午/下午")) {
            AddAmPm(sec, QStringLiteral("上午"), QStringLiteral("下午"));
            i += 5;
            continue;
        }
        const char16_t l = Lower(u);
        switch (l) {
        case '0':
        case '#':
        case '?': {
            Token t;
            t.kind = Tok::Digit;
            t.ch = QChar(u);
            sec.tokens.push_back(t);
            ++i;
            continue;
        }
        case '.':
            Add(sec, Tok::Point);
            ++i;
            continue;
        case ',':
            Add(sec, Tok::Comma);
            ++i;
            continue;
        case '%':
            Add(sec, Tok::Percent);
            ++i;
            continue;
        case '@':
            Add(sec, Tok::Text);
            sec.hasText = true;
            ++i;
            continue;
        case '/': {
            const bool afterDigit = !sec.tokens.isEmpty() && sec.tokens.back().kind == Tok::Digit;
            int j = i + 1;
            while (j < n &&
                   (s[j].isDigit() || s[j] == QLatin1Char('?') || s[j] == QLatin1Char('#')))
                ++j;
            if (!afterDigit || j == i + 1) {
                AddLiteral(sec, QStringLiteral("/"));
                ++i;
                continue;
            }
            Add(sec, Tok::Slash);
            const QString run = s.mid(i + 1, j - i - 1);
            bool fixed = false;
            for (QChar c : run)
                fixed = fixed || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
            if (fixed) {
                QString digits = run;
                digits.replace(QLatin1Char('?'), QLatin1Char('0'))
                    .replace(QLatin1Char('#'), QLatin1Char('0'));
                sec.denominator = digits.toInt();
                Token t;
                t.text = run;
                sec.tokens.push_back(t); // a literal of its own, never joined to the next
            } else {
                for (QChar c : run) {
                    Token t;
                    t.kind = Tok::Digit;
                    t.ch = c;
                    t.part = Token::Denominator;
                    sec.tokens.push_back(t);
                }
            }
            i = j;
            continue;
        }
        case 'e':
            if (i + 1 < n && (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'))) {
                Token t;
                t.kind = Tok::Exponent;
                t.ch = s[i + 1];
                t.text = s.mid(i, 1);
                sec.tokens.push_back(t);
                i += 2;
                continue;
            }
            Add(sec, Tok::Year4); // the year of the era: the year itself outside Japan
            i += RunLength(s, i, 'e');
            continue;
        case 'y': {
            const int r = RunLength(s, i, 'y');
            Add(sec, r <= 2 ? Tok::Year2 : Tok::Year4);
            i += r;
            continue;
        }
        case 'm': {
            const int r = RunLength(s, i, 'm');
            static const Tok kMonth[] = {Tok::Month, Tok::Month2, Tok::MonthAbbr, Tok::MonthName,
                                         Tok::MonthLetter};
            Add(sec, r <= 5 ? kMonth[r - 1] : Tok::MonthName);
            i += r;
            continue;
        }
        case 'd': {
            const int r = RunLength(s, i, 'd');
            static const Tok kDay[] = {Tok::Day, Tok::Day2, Tok::DayAbbr, Tok::DayName};
            Add(sec, kDay[std::min(r, 4) - 1]);
            i += r;
            continue;
        }
        case 'h': {
            const int r = RunLength(s, i, 'h');
            Add(sec, r == 1 ? Tok::Hour : Tok::Hour2);
            i += r;
            continue;
        }
        case 's': {
            const int r = RunLength(s, i, 's');
            Add(sec, r == 1 ? Tok::Second : Tok::Second2);
            i += r;
            continue;
        }
        case 'a': {
            const int r = RunLength(s, i, 'a');
            if (r >= 3) {
                Add(sec, r == 3 ? Tok::WeekdayShort : Tok::WeekdayLong);
                i += r;
                continue;
            }
            break;
        }
        case 'b':
            if (i + 1 < n && (s[i + 1] == QLatin1Char('1') || s[i + 1] == QLatin1Char('2'))) {
                i += 2; // a calendar choice
                continue;
            }
            break;
        case 'g':
            i += RunLength(s, i, 'g'); // era names
            continue;
        default:
            break;
        }
        // Any other character stands for itself; a surrogate pair stays whole.
        const int len = s[i].isHighSurrogate() && i + 1 < n ? 2 : 1;
        AddLiteral(sec, s.mid(i, len));
        i += len;
    }
}

// "m" and "mm" are minutes right after hours or right before seconds, months elsewhere.
void ResolveMinutes(Section& sec) {
    QVector<int> dates;
    for (int i = 0; i < sec.tokens.size(); ++i)
        if (IsDateToken(sec.tokens[i].kind))
            dates.push_back(i);
    for (int k = 0; k < dates.size(); ++k) {
        Token& t = sec.tokens[dates[k]];
        if (t.kind != Tok::Month && t.kind != Tok::Month2)
            continue;
        const Tok before = k > 0 ? sec.tokens[dates[k - 1]].kind : Tok::Literal;
        const Tok after = k + 1 < dates.size() ? sec.tokens[dates[k + 1]].kind : Tok::Literal;
        const bool minute = before == Tok::Hour || before == Tok::Hour2 ||
                            before == Tok::ElapsedHours || after == Tok::Second ||
                            after == Tok::Second2 || after == Tok::ElapsedSeconds;
        if (minute)
            t.kind = t.kind == Tok::Month ? Tok::Minute : Tok::Minute2;
    }
}

// In a date or time, what is no part of it is text: "0" after a point after seconds is a
// fraction of a second.
void SettleDate(Section& sec) {
    QVector<Token> out;
    for (int i = 0; i < sec.tokens.size(); ++i) {
        const Token& t = sec.tokens[i];
        const Tok prev = out.isEmpty() ? Tok::Literal : out.back().kind;
        if (t.kind == Tok::Point &&
            (prev == Tok::Second || prev == Tok::Second2 || prev == Tok::ElapsedSeconds)) {
            int j = i + 1;
            while (j < sec.tokens.size() && sec.tokens[j].kind == Tok::Digit &&
                   sec.tokens[j].ch == QLatin1Char('0'))
                ++j;
            if (j > i + 1) {
                Token sub;
                sub.kind = Tok::SubSecond;
                sub.width = std::min(j - i - 1, 3);
                sec.subSecondDigits = std::max(sec.subSecondDigits, sub.width);
                out.push_back(sub);
                i = j - 1;
                continue;
            }
        }
        QString literal;
        switch (t.kind) {
        case Tok::Digit:
            literal = t.ch;
            break;
        case Tok::Point:
            literal = QStringLiteral(".");
            break;
        case Tok::Comma:
            literal = QStringLiteral(",");
            break;
        case Tok::Percent:
            literal = QStringLiteral("%");
            break;
        case Tok::Slash:
            literal = QStringLiteral("/");
            break;
        case Tok::Exponent:
            literal = t.text + t.ch;
            break;
        default:
            out.push_back(t);
            continue;
        }
        if (!out.isEmpty() && out.back().kind == Tok::Literal)
            out.back().text += literal;
        else {
            Token lit;
            lit.text = literal;
            out.push_back(lit);
        }
    }
    sec.tokens = out;
}

void SettleNumber(Section& sec) {
    QVector<Token>& t = sec.tokens;
    int slash = -1;
    for (int i = 0; i < t.size(); ++i)
        if (t[i].kind == Tok::Slash) {
            slash = i;
            break;
        }
    if (slash >= 0) {
        sec.fraction = true;
        // The run of placeholders right before the slash is the numerator; placeholders
        // before it, the whole part.
        int i = slash - 1;
        while (i >= 0 && t[i].kind == Tok::Digit) {
            t[i].part = Token::Numerator;
            --i;
        }
        for (; i >= 0; --i)
            if (t[i].kind == Tok::Digit)
                t[i].part = Token::Integer;
        for (int j = slash + 1; j < t.size(); ++j) {
            if (t[j].kind != Tok::Digit)
                continue;
            if (t[j].part == Token::Denominator) {
                ++sec.denominatorDigits;
            } else {
                t[j].kind = Tok::Literal;
                t[j].text = t[j].ch;
            }
        }
        for (Token& k : t) {
            if (k.kind == Tok::Point)
                k.text = QStringLiteral(".");
            else if (k.kind == Tok::Exponent)
                k.text += k.ch;
            else
                continue;
            k.kind = Tok::Literal;
        }
    } else {
        Token::Part part = Token::Integer;
        bool point = false;
        for (Token& k : t) {
            if (k.kind == Tok::Point && !point && part != Token::Exp) {
                point = true;
                part = Token::Fraction;
            } else if (k.kind == Tok::Point) {
                k.kind = Tok::Literal;
                k.text = QStringLiteral(".");
            } else if (k.kind == Tok::Exponent && !sec.exponent) {
                sec.exponent = true;
                part = Token::Exp;
            } else if (k.kind == Tok::Exponent) {
                k.kind = Tok::Literal;
                k.text += k.ch;
            } else if (k.kind == Tok::Digit) {
                k.part = part;
            }
        }
    }
    for (int i = 0; i < t.size(); ++i) {
        Token& k = t[i];
        if (k.kind == Tok::Digit) {
            if (k.part == Token::Integer || k.part == Token::Numerator)
                ++sec.integerDigits;
            else if (k.part == Token::Fraction)
                ++sec.fractionDigits;
            else if (k.part == Token::Exp && k.ch == QLatin1Char('0'))
                ++sec.exponentDigits;
        } else if (k.kind == Tok::Percent) {
            ++sec.percent;
        } else if (k.kind == Tok::General) {
            sec.hasGeneral = true;
        } else if (k.kind == Tok::Comma) {
            int before = i - 1, after = i + 1;
            while (before >= 0 && t[before].kind == Tok::Comma)
                --before;
            while (after < t.size() && t[after].kind == Tok::Comma)
                ++after;
            const bool digitBefore = before >= 0 && t[before].kind == Tok::Digit;
            const bool digitAfter =
                after < t.size() && t[after].kind == Tok::Digit && t[after].part == Token::Integer;
            if (digitBefore && digitAfter) {
                k.thousands = true;
                sec.thousands = true;
            } else if (digitBefore) {
                ++sec.divisions;
            } else {
                k.kind = Tok::Literal;
                k.text = QStringLiteral(",");
            }
        }
    }
}

} // namespace

bool Section::Matches(double v) const {
    switch (cond) {
    case Cond::None:
        return true;
    case Cond::Lt:
        return v < condValue;
    case Cond::Le:
        return v <= condValue;
    case Cond::Gt:
        return v > condValue;
    case Cond::Ge:
        return v >= condValue;
    case Cond::Eq:
        return v == condValue;
    case Cond::Ne:
        return v != condValue;
    }
    return true;
}

QStringList SplitSections(const QString& code) {
    QStringList sections;
    QString current;
    bool quoted = false;
    bool bracket = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (!quoted && !bracket && c == QLatin1Char('\\') && i + 1 < code.size()) {
            current += c;
            current += code[++i];
            continue;
        }
        if (c == QLatin1Char('"') && !bracket)
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('['))
            bracket = true;
        else if (!quoted && c == QLatin1Char(']'))
            bracket = false;
        else if (!quoted && !bracket && c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

Section ParseSection(const QString& text) {
    Section sec;
    Tokenize(sec, text);
    for (const Token& t : sec.tokens)
        sec.isDate = sec.isDate || IsDateToken(t.kind);
    if (sec.isDate) {
        ResolveMinutes(sec);
        SettleDate(sec);
    } else {
        SettleNumber(sec);
    }
    return sec;
}

} // namespace excel::format
