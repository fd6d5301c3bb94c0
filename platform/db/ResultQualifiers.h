#pragma once
// The names by which a SELECT refers to the tables its result columns come from: the alias
// the FROM clause gives a table (Department AS B), so that a name occurring twice in the result
// can be qualified as Jet qualifies it (A.nID, B.nID).
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

namespace db::jet {

// For each of resultColumns columns of the SELECT text jetSql, the alias of the FROM item the
// column comes from; empty where that item has no alias or the column is an expression.
// Empty as a whole when the select list cannot be matched to the columns (a sub-query in
// FROM, a column count that does not add up). columnsOf gives the number of columns of a
// table or view by name (-1 when unknown).
std::vector<QString> ResultTableAliases(QStringView jetSql, int resultColumns,
                                        const std::function<int(const QString&)>& columnsOf);

} // namespace db::jet
