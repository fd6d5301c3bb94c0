#pragma once
// A recordset's snapshot read from a server data set, and its rows written back there.
#include "platform/db/ConnectionImpl.h"
#include "platform/db/RecordsetData.h"

namespace db {

// Runs the Jet text; false when it yields no rows (it ran, the recordset stays closed).
// Otherwise fresh holds the columns (names, types, base table and key) and every row.
bool ReadServerRows(const Connection::Impl& impl, const QString& jetSql, RecordsetData& fresh);

void FindServerBaseTable(RecordsetData& data);
void SaveServerAdded(RecordsetData& data);
void SaveServerChanged(RecordsetData& data);
void DeleteServerCurrent(RecordsetData& data);

} // namespace db
