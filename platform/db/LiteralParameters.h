#pragma once
// The values a statement compares with, taken out of its Jet text as parameters, so that
// texts differing only in them share one rewrite and one prepared statement:
// "... WHERE sCode='P001'" runs as "... WHERE sCode=?" with 'P001' bound. Only what cannot
// change the statement's meaning or its result's names is taken: a string literal in single
// quotes or a small whole number standing right after a column's comparison
// (= <> != < > <= >=) in a SELECT, UPDATE or DELETE, not followed by + (which joins texts when
// an operand is a text), and in the result list only inside a result that has a name of its
// own (AS). A bound value compares exactly as the literal did (same storage class, no
// affinity, no collation of its own).
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <sqlite3.h>
#include <vector>

namespace db {

struct LiteralValue {
    bool text = false;
    sqlite3_int64 integer = 0;
    QByteArray utf8;
};

struct ParameterizedSql {
    QString sql; // with a ? for every value taken; empty when none was
    std::vector<LiteralValue> values;
};

// Where a text's single-quoted literals stand: start and length, quotes included.
struct QuotedLiteral {
    qsizetype start = 0, length = 0;
};
// The single-quoted literals of a text in order; false when a quote, bracket or # does not
// close (the text is then refused where it is rewritten).
bool FindQuotedLiterals(QStringView jetSql, std::vector<QuotedLiteral>& literals);
// The text with every single-quoted literal emptied: texts of one shape differ only in what
// their literals hold, and are taken apart alike.
QString LiteralShape(QStringView jetSql, const std::vector<QuotedLiteral>& literals);

// What ParameterizeLiterals made of a text, for every text of its shape: the parameterized
// text cut at the single-quoted literals, the values of the numbers each piece took, and
// which literals became parameters.
struct LiteralTemplate {
    bool valid = false;                             // false: the text could not be taken apart
    bool none = true;                               // nothing was taken: the text runs as written
    std::vector<QString> pieces;                    // one more than the literals
    std::vector<std::vector<LiteralValue>> numbers; // per piece
    std::vector<bool> taken;                        // per literal
};

// The values taken out of the text; shape receives what every text of its shape gets.
ParameterizedSql ParameterizeLiterals(const QString& jetSql, LiteralTemplate* shape = nullptr);
// What ParameterizeLiterals makes of a text of the template's shape, whose literals are
// those given.
ParameterizedSql ApplyLiteralTemplate(const LiteralTemplate& shape, QStringView jetSql,
                                      const std::vector<QuotedLiteral>& literals);
// Binds the values to ?1, ?2, ... in order; the SQLite code of the first failure.
int BindLiterals(sqlite3_stmt* stmt, const std::vector<LiteralValue>& values);

} // namespace db
