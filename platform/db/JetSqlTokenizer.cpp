#include "platform/db/JetSqlTokenizer.h"

#include "platform/db/ComError.h"

namespace db::jet {

namespace {
bool IsWordStart(QChar c) {
    return c.isLetter() || c == u'_' || c.unicode() >= 0x80;
}
bool IsWordPart(QChar c) {
    return IsWordStart(c) || c.isDigit() || c == u'$';
}
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

[[noreturn]] void Unterminated(QStringView what) {
    throw ComError(DB_E_ERRORSINCOMMAND,
                   QStringLiteral("SQL 语句的语法错误：%1没有结束。").arg(what.toString()));
}

// End (one past) of a literal opened by quote at start; a doubled quote stays inside.
qsizetype EndOfQuoted(QStringView sql, qsizetype start, QChar quote, bool doubling) {
    qsizetype i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (doubling && i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return -1;
}
} // namespace

bool IsWord(const Token& t, QLatin1String word) {
    return t.kind == TokenKind::Word && t.text.compare(word, Qt::CaseInsensitive) == 0;
}

bool IsAnyWord(const Token& t, std::initializer_list<QLatin1String> words) {
    for (QLatin1String w : words)
        if (IsWord(t, w))
            return true;
    return false;
}

bool IsSymbol(const Token& t, QStringView symbol) {
    return t.kind == TokenKind::Symbol && t.text == symbol;
}

std::vector<Token> Tokenize(QStringView sql) {
    std::vector<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    auto push = [&](TokenKind kind, qsizetype end) {
        tokens.push_back({kind, sql.mid(i, end - i)});
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            qsizetype j = i + 1;
            while (j < n && sql[j].isSpace())
                ++j;
            push(TokenKind::Space, j);
        } else if (c == u'\'' || c == u'"') {
            const qsizetype end = EndOfQuoted(sql, i, c, true);
            if (end < 0)
                Unterminated(u"字符串");
            push(TokenKind::String, end);
        } else if (c == u'[' || c == u'`') {
            const qsizetype end = EndOfQuoted(sql, i, c == u'[' ? QChar(u']') : c, false);
            if (end < 0)
                Unterminated(u"名称");
            push(TokenKind::QuotedName, end);
        } else if (c == u'#') {
            const qsizetype end = EndOfQuoted(sql, i, c, false);
            if (end < 0)
                Unterminated(u"日期");
            push(TokenKind::Date, end);
        } else if (IsDigit(c) || (c == u'.' && i + 1 < n && IsDigit(sql[i + 1]))) {
            qsizetype j = i;
            while (j < n && (IsDigit(sql[j]) || sql[j] == u'.'))
                ++j;
            if (j < n && (sql[j] == u'e' || sql[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (sql[k] == u'+' || sql[k] == u'-'))
                    ++k;
                if (k < n && IsDigit(sql[k])) {
                    while (k < n && IsDigit(sql[k]))
                        ++k;
                    j = k;
                }
            }
            push(TokenKind::Number, j);
        } else if (IsWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && IsWordPart(sql[j]))
                ++j;
            push(TokenKind::Word, j);
        } else {
            const QStringView two = sql.mid(i, 2);
            if (two == u"<>" || two == u"<=" || two == u">=" || two == u"!=" || two == u"||")
                push(TokenKind::Symbol, i + 2);
            else
                push(TokenKind::Symbol, i + 1);
        }
    }
    return tokens;
}

QString StringLiteralValue(QStringView token) {
    const QChar quote = token.front();
    QString inner = token.mid(1, token.size() - 2).toString();
    return inner.replace(QString(2, quote), QString(quote));
}

QString QuoteSqlString(QStringView text) {
    QString out = text.toString();
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

} // namespace db::jet
