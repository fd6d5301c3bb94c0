#pragma once
// The rewrites of Jet's operators that depend on the types of their operands, known from the
// declared types of the columns of the tables a statement names:
//   a & b                  texts joined, NULL as an empty text (NULL when all are NULL)
//   a + b                  joins when an operand is a text (a literal or a text column)
//   WHERE bFlag, NOT bFlag a flag as a condition, NULL counting as false
//   dt + n, dt - n         a date n days later or earlier; dt - dt the days between
//   dt > '2024-02-29'      the text read as a date (file; the server reads it so itself)
//   dt > 38718.5           the date as its days since 1899-12-30 (JETDATESERIAL, jet_dateserial)
//   a / b                  a quotient with its fraction, of whole numbers too (JETDIV; server:
//                          as double precision); a \ b and a MOD b of whole numbers
//                          (JETINTDIV, JETMOD; jet_intdiv, jet_mod)
//   ORDER BY               NULLs first in ascending, last in descending order (server: NULLS
//                          FIRST / NULLS LAST, not for a NOT NULL column without outer joins)
//   decimals               exact arithmetic, SUM/MIN/MAX/AVG, comparisons and ORDER BY by
//                          value (file: JetValueFunctions.h; server: its numeric, and
//                          jet_decdiv / jet_decavg for quotients)
//   x LIKE p               no escape character (server: ESCAPE '')
//   unnamed results        named Expr1000, Expr1001 ... in the order of the select list
//   INSERT / UPDATE        on a file, values checked as the fields check them (size, range)
// The edits are made in place on the rewriter's per-token texts.
#include "platform/db/JetSqlRewriter.h"
#include "platform/db/JetSqlTokenizer.h"

#include <optional>
#include <set>
#include <vector>

namespace db::jet {

struct TokenEdits {
    const std::vector<Token>& tokens;
    std::vector<QString>& before; // text put before a token
    std::vector<QString>& after;  // text put after it
    std::vector<std::optional<QString>>& replaced;
};

struct TypedEdits {
    std::set<size_t> decided; // the '+' tokens whose meaning this pass settled
    std::set<size_t> exact; // number tokens an exact decimal function takes, whatever their length
};

TypedEdits RewriteTyped(const TokenEdits& edits, Dialect dialect, const SchemaLookup& schema);

} // namespace db::jet
