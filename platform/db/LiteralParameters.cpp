#include "platform/db/LiteralParameters.h"

#include "platform/db/ComError.h"
#include "platform/db/JetSqlTokenizer.h"

#include <algorithm>

namespace db {

namespace {

using jet::IsAnyWord;
using jet::IsSymbol;
using jet::IsWord;
using jet::Token;
using jet::TokenKind;

bool IsComparison(const Token& t) {
    if (t.kind != TokenKind::Symbol)
        return false;
    static const QStringView kOps[] = {u"=", u"==", u"<>", u"!=", u"<", u">", u"<=", u">="};
    for (QStringView op : kOps)
        if (t.text == op)
            return true;
    return false;
}

// The end of a name a comparison may follow: a column, possibly qualified or bracketed.
bool IsColumnName(const Token& t) {
    if (t.kind == TokenKind::QuotedName)
        return true;
    if (t.kind != TokenKind::Word)
        return false;
    return !IsAnyWord(t, {QLatin1String("AND"), QLatin1String("OR"), QLatin1String("NOT"),
                          QLatin1String("NULL"), QLatin1String("TRUE"), QLatin1String("FALSE"),
                          QLatin1String("WHERE"), QLatin1String("ON"), QLatin1String("WHEN"),
                          QLatin1String("THEN"), QLatin1String("ELSE"), QLatin1String("END"),
                          QLatin1String("SET")});
}

// Words that end a result list at the depth it began.
bool EndsResultList(const Token& t) {
    return IsAnyWord(t, {QLatin1String("FROM"), QLatin1String("WHERE"), QLatin1String("GROUP"),
                         QLatin1String("ORDER"), QLatin1String("LIMIT"), QLatin1String("UNION"),
                         QLatin1String("EXCEPT"), QLatin1String("INTERSECT"),
                         QLatin1String("HAVING")});
}

// A whole number small enough to be the same value as an integer parameter.
bool SmallWholeNumber(QStringView text, sqlite3_int64& value) {
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    value = text.toLongLong();
    return true;
}

} // namespace

bool FindQuotedLiterals(QStringView jetSql, std::vector<QuotedLiteral>& literals) {
    literals.clear();
    const qsizetype n = jetSql.size();
    // As the tokens go: a quote, a bracket or # opens what only its own end closes.
    for (qsizetype i = 0; i < n;) {
        const QChar c = jetSql[i];
        QChar close;
        bool doubling = false;
        if (c == u'\'' || c == u'"') {
            close = c;
            doubling = true;
        } else if (c == u'[') {
            close = u']';
        } else if (c == u'`' || c == u'#') {
            close = c;
        } else {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        for (;; ++j) {
            if (j >= n)
                return false;
            if (jetSql[j] != close)
                continue;
            if (doubling && j + 1 < n && jetSql[j + 1] == close) {
                ++j;
                continue;
            }
            break;
        }
        if (c == u'\'')
            literals.push_back({i, j + 1 - i});
        i = j + 1;
    }
    return true;
}

QString LiteralShape(QStringView jetSql, const std::vector<QuotedLiteral>& literals) {
    QString shape;
    shape.reserve(jetSql.size());
    qsizetype from = 0;
    for (const QuotedLiteral& l : literals) {
        shape += jetSql.mid(from, l.start - from);
        shape += QLatin1String("''");
        from = l.start + l.length;
    }
    shape += jetSql.mid(from);
    return shape;
}

ParameterizedSql ApplyLiteralTemplate(const LiteralTemplate& shape, QStringView jetSql,
                                      const std::vector<QuotedLiteral>& literals) {
    ParameterizedSql out;
    if (shape.none)
        return out;
    out.sql.reserve(jetSql.size());
    for (size_t k = 0; k < shape.pieces.size(); ++k) {
        out.sql += shape.pieces[k];
        out.values.insert(out.values.end(), shape.numbers[k].begin(), shape.numbers[k].end());
        if (k == literals.size())
            break;
        const QStringView literal = jetSql.mid(literals[k].start, literals[k].length);
        if (!shape.taken[k]) {
            out.sql += literal;
            continue;
        }
        out.sql += u'?';
        LiteralValue v;
        v.text = true;
        v.utf8 = jet::StringLiteralValue(literal).toUtf8();
        out.values.push_back(std::move(v));
    }
    return out;
}

ParameterizedSql ParameterizeLiterals(const QString& jetSql, LiteralTemplate* shape) {
    ParameterizedSql out;
    LiteralTemplate unused;
    LiteralTemplate& made = shape ? *shape : unused;
    made = LiteralTemplate();
    made.valid = true;
    // Most texts compare nothing: they need no tokens.
    if (!jetSql.contains(u'=') && !jetSql.contains(u'<') && !jetSql.contains(u'>'))
        return out;
    std::vector<Token> tokens;
    try {
        tokens = jet::Tokenize(jetSql);
    } catch (const ComError&) {
        made.valid = false;
        return out; // the rewrite refuses it with its own message
    }
    std::vector<const Token*> significant;
    for (const Token& t : tokens)
        if (t.kind != TokenKind::Space)
            significant.push_back(&t);
    const bool kind = !significant.empty() && (IsWord(*significant[0], QLatin1String("SELECT")) ||
                                               IsWord(*significant[0], QLatin1String("UPDATE")) ||
                                               IsWord(*significant[0], QLatin1String("DELETE")));
    bool ownParameters = false;
    for (const Token* t : significant)
        if (t->kind == TokenKind::Symbol &&
            (t->text == u"?" || t->text == u":" || t->text == u"@" || t->text == u"$"))
            ownParameters = true;
    if (!kind || ownParameters)
        return out;

    // Which significant tokens become parameters.
    std::vector<bool> take(significant.size(), false);
    std::vector<LiteralValue> values(significant.size());
    int depth = 0;
    int listDepth = -1;         // the depth of the result list being read; -1 outside one
    std::vector<size_t> inItem; // candidates within the current result
    auto endItem = [&](size_t end) {
        // A result named with AS keeps its name whatever its expression holds.
        const bool named = end >= 2 && IsWord(*significant[end - 2], QLatin1String("AS"));
        if (named)
            for (size_t i : inItem)
                take[i] = true;
        inItem.clear();
    };
    for (size_t i = 0; i < significant.size(); ++i) {
        const Token& t = *significant[i];
        if (IsSymbol(t, u"(")) {
            ++depth;
            continue;
        }
        if (IsSymbol(t, u")")) {
            if (listDepth == depth) { // a result list in parentheses ends with them
                endItem(i);
                listDepth = -1;
            }
            --depth;
            continue;
        }
        if (IsWord(t, QLatin1String("SELECT")) && listDepth < 0) {
            listDepth = depth;
            continue;
        }
        if (listDepth == depth && (EndsResultList(t) || (IsSymbol(t, u",")))) {
            endItem(i);
            if (t.kind != TokenKind::Symbol)
                listDepth = -1;
            continue;
        }
        const bool literal = (t.kind == TokenKind::String && t.text.startsWith(u'\'')) ||
                             t.kind == TokenKind::Number;
        // A column compared with a value; a constant compared with a constant (WHERE 1=0)
        // stays, so that SQLite still folds it.
        if (!literal || i < 2 || !IsComparison(*significant[i - 1]) ||
            !IsColumnName(*significant[i - 2]))
            continue;
        if (i + 1 < significant.size() && IsSymbol(*significant[i + 1], u"+"))
            continue;
        LiteralValue& v = values[i];
        if (t.kind == TokenKind::String) {
            v.text = true;
            v.utf8 = jet::StringLiteralValue(t.text).toUtf8();
        } else if (!SmallWholeNumber(t.text, v.integer)) {
            continue;
        }
        if (listDepth >= 0)
            inItem.push_back(i);
        else
            take[i] = true;
    }
    if (listDepth >= 0)
        endItem(significant.size());

    if (std::find(take.begin(), take.end(), true) == take.end())
        return out;
    made.none = false;
    made.pieces.emplace_back();
    made.numbers.emplace_back();
    QString& sql = out.sql;
    sql.reserve(jetSql.size());
    size_t k = 0;
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::Space) {
            sql += t.text;
            made.pieces.back() += t.text;
            continue;
        }
        const bool quoted = t.kind == TokenKind::String && t.text.startsWith(u'\'');
        if (quoted) {
            made.taken.push_back(take[k]);
            made.pieces.emplace_back();
            made.numbers.emplace_back();
        }
        if (take[k]) {
            sql += u'?';
            if (!quoted) {
                made.pieces.back() += u'?';
                made.numbers.back().push_back(values[k]);
            }
            out.values.push_back(std::move(values[k]));
        } else {
            sql += t.text;
            if (!quoted)
                made.pieces.back() += t.text;
        }
        ++k;
    }
    return out;
}

int BindLiterals(sqlite3_stmt* stmt, const std::vector<LiteralValue>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const LiteralValue& v = values[i];
        const int rc = v.text ? sqlite3_bind_text(stmt, int(i + 1), v.utf8.constData(),
                                                  int(v.utf8.size()), SQLITE_TRANSIENT)
                              : sqlite3_bind_int64(stmt, int(i + 1), v.integer);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace db
