#pragma once
// Turns the Jet SQL the system writes into SQLite SQL, working on tokens so that the inside
// of string literals is never touched:
//   #2006-03-09# (and #3/9/2006#)  -> '2006-03-09 00:00:00' (the stored date form)
//   "text"                          -> 'text'
//   LEFT( RIGHT(                    -> JETLEFT( JETRIGHT( (LEFT is a keyword in SQLite)
//   SELECT TOP n ...                -> SELECT ... LIMIT n
//   a + 'x' + b                     -> (a) || ('x') || (b), when an operand is a text
//   -- and /* outside literals      -> kept as two operators (Jet has no comments)
// With the declared types of the tables a statement names (SchemaLookup), Jet's operators
// keep their meaning on both backends (JetSqlTyped.h): & and + join texts, a flag stands as a
// condition, dates take days and compare with date texts, decimals are exact and order by
// value, LIKE has no escape character, unnamed results are Expr1000, Expr1001 ..., and a
// file refuses in SQL what its fields refuse.
// A second statement after ';' is refused, as Jet refuses it.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

namespace db::jet {

enum class Dialect { File, Server };

// A column of a table or view with its declared type in the data layer's terms
// ("VARCHAR(50)", "DECIMAL(18,2)", "BIT", "DATETIME" ...).
struct SchemaColumn {
    QString name;
    QByteArray type;
    bool notNull = false; // declared NOT NULL (a server's keys); a file leaves it false
};
// The columns of a table or view (its name compared without regard to case) in their order;
// null when there is none of that name.
using SchemaLookup = std::function<const std::vector<SchemaColumn>*(const QString& table)>;

// Throws ComError(DB_E_ERRORSINCOMMAND) for text Jet would refuse as well (a bad date
// literal, an unterminated literal, characters after the end of the statement).
QString RewriteToSqlite(QStringView jetSql, const SchemaLookup& schema = {});

// The same for a server data set (PostgreSQL): LEFT and RIGHT stay, [name] becomes the name
// as the server folds it, TRUE and FALSE become 1 and 0, NOW the server's jet_now. The Jet
// functions the server lacks (LEN, MID, YEAR, IIF ...) are functions of the catalog.
QString RewriteToServer(QStringView jetSql, const SchemaLookup& schema = {});

} // namespace db::jet
