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

ParameterizedSql ParameterizeLiterals(const QString& jetSql);
// Binds the values to ?1, ?2, ... in order; the SQLite code of the first failure.
int BindLiterals(sqlite3_stmt* stmt, const std::vector<LiteralValue>& values);

} // namespace db
