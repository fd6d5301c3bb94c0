#include "platform/db/RecordsetData.h"

#include "platform/db/ConnectionImpl.h"

namespace db {

namespace {
bool SameAsciiName(const QByteArray& a, const char* b) {
    const char* p = a.constData();
    for (; *p && *b; ++p, ++b) {
        char x = *p, y = *b;
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return *p == *b;
}
} // namespace

int RecordsetData::FindColumnAnywhere(const char* name) const {
    if (!name)
        return -1;
    const size_t n = columns.size();
    // The name as the column has it is the common case: compare exactly first.
    for (size_t i = 0; i < n; ++i) {
        if (SameName(columns[i].nameUtf8.constData(), name)) {
            lastFound = int(i);
            return int(i);
        }
    }
    for (size_t i = 0; i < n; ++i)
        if (SameAsciiName(columns[i].nameUtf8, name))
            return int(i);
    // Non-ASCII names compare as Qt compares them.
    return FindColumn(QString::fromUtf8(name));
}

int RecordsetData::FindColumn(QStringView name) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (name.compare(columns[i].name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void RecordsetData::ThrowItemNotFound() {
    throw ComError(ADO_E_ITEMNOTFOUND, QStringLiteral("在对应所需名称或序数的集合中，未找到项目。"),
                   QStringLiteral("ADODB.Fields"));
}

int RecordsetData::RequireColumn(int index) const {
    if (index < 0 || index >= ColumnCount())
        ThrowItemNotFound();
    return index;
}

void RecordsetData::ThrowClosed() {
    throw ComError(ADO_E_OBJECTCLOSED, QStringLiteral("对象关闭时，不允许操作。"),
                   QStringLiteral("ADODB.Recordset"));
}

void RecordsetData::RequireCurrent() const {
    RequireOpen();
    if (editMode == adEditAdd)
        return;
    if (currentDeleted)
        throw ComError(DB_E_DELETEDROW, QStringLiteral("行句柄引用了一个已被删除的行。"),
                       QStringLiteral("ADODB.Recordset"));
    if (pos < 0 || pos >= rowCount)
        throw ComError(ADO_E_NOCURRENTRECORD,
                       QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前的记录已被删除，"
                                      "所需的操作要求一个当前的记录。"),
                       QStringLiteral("ADODB.Recordset"));
}

std::vector<Variant> RecordsetData::Row(long row) const {
    std::vector<Variant> values;
    values.reserve(columns.size());
    for (int c = 0; c < ColumnCount(); ++c)
        values.push_back(Cell(row, c));
    return values;
}

std::vector<int> RecordsetData::RowMatchColumns() const {
    if (!keyColumns.empty())
        return keyColumns;
    std::vector<int> match;
    for (int i = 0; i < ColumnCount(); ++i)
        if (!columns[size_t(i)].table.isEmpty())
            match.push_back(i);
    return match;
}

Variant RecordsetData::EditedValue(int column) const {
    RequireCurrent();
    if (editMode != adEditNone)
        return editRow[size_t(column)];
    return Cell(pos, column);
}

bool RecordsetData::ReadRow() {
    sqlite3_stmt* s = pending.get();
    if (!s)
        return false;
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) {
        pending = SqliteStatement(); // the read transaction ends with the statement
        if (rc != SQLITE_DONE)
            connection->GetImpl().Fail(rc);
        return false;
    }
    cells.AppendRow([s](int i) { return ColumnValue(s, i); });
    if (!untyped.empty()) {
        for (int i : untyped)
            InferType(ColumnValue(s, i), columns[size_t(i)]);
        std::erase_if(untyped, [&](int i) { return columns[size_t(i)].inferred; });
    }
    ++rowCount;
    return true;
}

void RecordsetData::ReadUpTo(long row) {
    while (rowCount <= row && ReadRow()) {
    }
}

void RecordsetData::ReadAll() {
    while (ReadRow()) {
    }
}

void RecordsetData::Reset() {
    pending = SqliteStatement(); // before the connection it belongs to may go
    ++generation;
    open = false;
    connection.Release();
    columns.clear();
    untyped.clear();
    cells = CellStore();
    lastFound = -1;
    rowCount = 0;
    pos = 0;
    currentDeleted = false;
    updatable = false;
    table.clear();
    keyColumns.clear();
    editMode = adEditNone;
    editRow.clear();
    changed.clear();
}

} // namespace db
