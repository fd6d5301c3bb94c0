#pragma once
// Writing a recordset's rows back to its one base table.
#include "platform/db/ConnectionImpl.h"
#include "platform/db/RecordsetData.h"

namespace db {

// Marks data updatable when every column that comes from a table comes from the same one,
// and finds that table's key among the columns.
void FindBaseTable(const Connection::Impl& impl, RecordsetData& data);

void BeginAdd(RecordsetData& data);
void SaveEdit(RecordsetData& data);
void CancelEdit(RecordsetData& data);
// Saves a pending edit, as moving off an edited record does.
void FinishEdit(RecordsetData& data);
void DeleteCurrent(RecordsetData& data);

} // namespace db
