#pragma once
// Turns the Jet SQL the system writes into SQLite SQL, working on tokens so that the inside
// of string literals is never touched:
//   #2006-03-09# (and #3/9/2006#)  -> '2006-03-09 00:00:00' (the stored date form)
//   "text"                          -> 'text'
//   LEFT( RIGHT(                    -> JETLEFT( JETRIGHT( (LEFT is a keyword in SQLite)
//   SELECT TOP n ...                -> SELECT ... LIMIT n
//   a + 'x' + b                     -> (a) || ('x') || (b), when an operand is a string literal
//   -- and /* outside literals      -> kept as two operators (Jet has no comments)
// A second statement after ';' is refused, as Jet refuses it.
#include <QString>
#include <QStringView>

namespace db::jet {

enum class Dialect { File, Server };

// Throws ComError(DB_E_ERRORSINCOMMAND) for text Jet would refuse as well (a bad date
// literal, an unterminated literal, characters after the end of the statement).
QString RewriteToSqlite(QStringView jetSql);

// The same for a server data set (PostgreSQL): LEFT and RIGHT stay, [name] becomes the name
// as the server folds it, TRUE and FALSE become 1 and 0, NOW the server's jet_now. The Jet
// functions the server lacks (LEN, MID, YEAR, IIF ...) are functions of the catalog.
QString RewriteToServer(QStringView jetSql);

} // namespace db::jet
