#pragma once
// A Jet statement as a tree of expressions over its tokens, enough to know the type of every
// operand: SELECT (with its FROM tables and aliases, sub-queries, UNION), INSERT, UPDATE and
// DELETE. Nodes keep the token indices they span, so that a rewrite can wrap them in place.
// A text the parser does not follow is left to the backend as it is (ParseStatement fails).
#include "platform/db/JetSqlTokenizer.h"

#include <QString>
#include <optional>
#include <vector>

namespace db::jet {

constexpr size_t kNoToken = size_t(-1);

enum class NodeKind {
    Number,   // number literal, its sign included
    String,   // 'text'
    Date,     // #date#
    Null,     // NULL
    Boolean,  // TRUE, FALSE
    Param,    // ?
    Column,   // [qualifier.]name
    Star,     // * or qualifier.*
    Call,     // name(args); COUNT(*) has a Star argument
    Unary,    // - + (op)
    Binary,   // + - * / \ MOD ^ & || (op)
    Compare,  // = <> != < > <= >= (op)
    Like,     // a [NOT] LIKE b (op LIKE, op2 NOT)
    Between,  // a [NOT] BETWEEN b AND c (op BETWEEN, op2 AND, op3 NOT)
    In,       // a [NOT] IN (list or sub-query)
    IsNull,   // a IS [NOT] NULL
    Not,      // NOT a (op)
    Logic,    // a AND b, a OR b (op)
    Paren,    // (a)
    Subquery, // (SELECT ...), select
    Exists,   // EXISTS (SELECT ...)
    Case,     // CASE [a] WHEN b THEN c ... [ELSE d] END: kids as written, caseHasBase
};

struct Node {
    explicit Node(NodeKind k) : kind(k) {}
    NodeKind kind;
    size_t first = kNoToken; // first and last token (indices into the token list)
    size_t last = kNoToken;
    size_t op = kNoToken;
    size_t op2 = kNoToken;
    size_t op3 = kNoToken;
    QString qualifier; // Column, Star
    QString name;      // Column's name; Call's name in upper case
    std::vector<int> kids;
    int scope = -1;  // Column: the select it stands in
    int select = -1; // Subquery, Exists, In with a sub-query
    bool caseHasBase = false;
};

struct FromTable {
    QString alias; // the name a column qualifier uses (the table's when no alias)
    QString table; // empty for a sub-query
};

struct SelectItem {
    int node = -1;
    bool named = false; // AS alias (or an alias without AS)
    QString alias;
    size_t last = kNoToken; // last token of the item, alias included
};

struct OrderTerm {
    int node = -1;
    size_t last = kNoToken; // last token of the term, ASC or DESC included
    bool descending = false;
};

struct Select {
    int parent = -1; // the select a sub-query stands in
    std::vector<FromTable> from;
    bool outerJoin = false; // a LEFT, RIGHT or FULL JOIN may leave a table's columns NULL
    std::vector<SelectItem> items;
    std::vector<int> conditions; // WHERE, HAVING, every ON
    std::vector<int> groupBy;
    std::vector<OrderTerm> orderBy; // after UNION: in the last select of the chain
    int next = -1;                  // the select after UNION
};

enum class StatementKind { Select, Insert, Update, Delete };

struct Statement {
    StatementKind kind = StatementKind::Select;
    std::vector<Node> nodes;
    std::vector<Select> selects;  // [0]: the statement's own (for INSERT, UPDATE, DELETE its table)
    QString table;                // INSERT, UPDATE, DELETE
    std::vector<QString> columns; // INSERT's column list, UPDATE's SET columns
    std::vector<int> values;      // INSERT VALUES (...) or UPDATE's SET values, by column
    int insertSelect = -1;        // INSERT ... SELECT
};

// Parses the tokens (the statement's own: a trailing ';' removed); nothing when the text is
// no statement of these forms.
std::optional<Statement> ParseStatement(const std::vector<Token>& tokens);

} // namespace db::jet
