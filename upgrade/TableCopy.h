#pragma once
// The copy of one table of a version step from the work copy into the template copy, through
// the data layer's connection on the template copy with the work copy attached to it. Rows
// travel as SQLite keeps them (texts, dates, exact decimals, pictures, NULL) in the order of
// the table's query, and the progress counts every row.
#include "platform/db/Db.h"
#include "upgrade/StepProgress.h"
#include "upgrade/VersionSteps.h"

#include <QString>
#include <QStringList>

namespace migrava {

// The two sides of a whole-table copy do not have the same column set.
struct ColumnSetMismatch {};

// The schema name of the work copy inside the template copy's connection.
inline const char* const kSourceSchema = "src";

// Attaches the work copy to the template copy's connection, before its transaction begins;
// the work copy has been opened (and so its password checked) on a connection of its own.
void AttachWorkCopy(const db::ConnectionPtr& dest, const QString& workCopy);
void DetachWorkCopy(const db::ConnectionPtr& dest);

// The names of the columns a table's query yields, as the file spells them, read through the
// recordset.
QStringList QueryColumns(const db::RecordsetPtr& rs, const db::ConnectionPtr& connection,
                         const TableCopyPlan& plan);

// Whole table: both sides must yield the same column set (exact names, any order), else
// ColumnSetMismatch; then every column is copied by name. With a column list only the listed
// columns are copied; a listed column missing on either side is a database error.
// ComError for every database error.
void CopyTable(const db::ConnectionPtr& src, const db::ConnectionPtr& dest,
               const db::RecordsetPtr& srcRs, const db::RecordsetPtr& destRs,
               const TableCopyPlan& plan, StepProgress& progress);

} // namespace migrava
