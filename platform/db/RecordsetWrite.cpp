#include "platform/db/RecordsetWrite.h"

#include "platform/db/ServerRecordset.h"

namespace db {

namespace {

// Appends a name as an SQLite identifier in double quotes.
void AppendQuoted(QByteArray& out, const QString& name) {
    const qsizetype start = out.size();
    out.resize(start + name.size() + 2);
    char* to = out.data() + start;
    *to++ = '"';
    for (const QChar ch : name) {
        if (ch.unicode() >= 0x80 || ch == u'"') { // the rare name beyond ASCII or with a quote
            QByteArray utf8 = name.toUtf8();
            utf8.replace("\"", "\"\"");
            out.truncate(start);
            out += '"' + utf8 + '"';
            return;
        }
        *to++ = char(ch.unicode());
    }
    *to = '"';
}

QByteArray Quoted(const QString& name) {
    QByteArray q;
    q.reserve(name.size() + 2);
    AppendQuoted(q, name);
    return q;
}

[[noreturn]] void NotUpdatable() {
    throw ComError(ADO_E_NOTUPDATABLE,
                   QStringLiteral("当前记录集不支持更新。这可能是提供者的限制，"
                                  "也可能是选定锁定类型的限制。"),
                   QStringLiteral("ADODB.Recordset"));
}

[[noreturn]] void RowNotFound() {
    throw ComError(DB_E_CANTLOCATEROW,
                   QStringLiteral("无法为更新定位行。一些值可能已在最后读取后已更改。"),
                   QStringLiteral("Microsoft JET Database Engine"));
}

const Connection::Impl& ImplOf(const RecordsetData& data) {
    return data.connection->GetImpl();
}

void Step(const Connection::Impl& impl, const SqliteStatement& stmt) {
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        impl.Fail(rc);
}

// The rowid of the snapshot's current row in the base table.
sqlite3_int64 LocateCurrentRow(const RecordsetData& data) {
    const Connection::Impl& impl = ImplOf(data);
    const std::vector<int> match = data.RowMatchColumns();
    QByteArray sql = "SELECT rowid FROM " + Quoted(data.table) + " WHERE ";
    for (size_t k = 0; k < match.size(); ++k) {
        const ColumnInfo& c = data.columns[size_t(match[k])];
        if (k > 0)
            sql += " AND ";
        if (c.type == adBoolean) // a NULL flag was read as false
            sql += "IFNULL(" + Quoted(c.origin) + ",0) IS ?";
        else
            sql += Quoted(c.origin) + " IS ?";
    }
    sql += " LIMIT 1";
    const SqliteStatement stmt = impl.PrepareNative(sql);
    for (size_t k = 0; k < match.size(); ++k)
        BindValue(stmt.get(), int(k + 1), data.Cell(data.pos, match[k]),
                  data.columns[size_t(match[k])]);
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE)
        RowNotFound();
    if (rc != SQLITE_ROW)
        impl.Fail(rc);
    return sqlite3_column_int64(stmt.get(), 0);
}

// The columns of the base table's row as the recordset shows them; expression columns keep
// the values of keep (or NULL).
std::vector<Variant> ReadBack(RecordsetData& data, sqlite3_int64 rowid,
                              const std::vector<Variant>& keep) {
    const Connection::Impl& impl = ImplOf(data);
    if (data.readBackSql.isEmpty()) {
        QByteArray& sql = data.readBackSql;
        sql.reserve(256);
        sql += "SELECT ";
        bool first = true;
        for (const ColumnInfo& c : data.columns) {
            if (c.table.isEmpty())
                continue;
            if (!first)
                sql += ", ";
            AppendQuoted(sql, c.origin);
            first = false;
        }
        sql += " FROM ";
        AppendQuoted(sql, data.table);
        sql += " WHERE rowid=?";
    }
    const SqliteStatement stmt = impl.PrepareNative(data.readBackSql);
    sqlite3_bind_int64(stmt.get(), 1, rowid);
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE)
        RowNotFound();
    if (rc != SQLITE_ROW)
        impl.Fail(rc);
    std::vector<Variant> row = keep;
    row.resize(size_t(data.ColumnCount()), Variant::Null());
    int k = 0;
    for (int i = 0; i < data.ColumnCount(); ++i)
        if (!data.columns[size_t(i)].table.isEmpty())
            row[size_t(i)] = ReadValue(stmt.get(), k++, data.columns[size_t(i)]);
    return row;
}

void RequireUpdatable(const RecordsetData& data) {
    data.RequireOpen();
    if (!data.updatable)
        NotUpdatable();
}

void ClearEdit(RecordsetData& data) {
    data.editMode = adEditNone;
    data.editRow.clear();
    data.changed.clear();
}

// The INSERT of the columns the new row sets (the one made last serves while they are the
// same).
const QByteArray& InsertText(RecordsetData& data) {
    if (!data.insertSql.isEmpty() && data.insertColumns == data.changed)
        return data.insertSql;
    QByteArray sql;
    sql.reserve(256);
    sql += "INSERT INTO ";
    AppendQuoted(sql, data.table);
    int set = 0;
    for (int i = 0; i < data.ColumnCount(); ++i) {
        if (!data.changed[size_t(i)])
            continue;
        sql += set++ == 0 ? " (" : ", ";
        AppendQuoted(sql, data.columns[size_t(i)].origin);
    }
    if (set == 0) {
        sql += " DEFAULT VALUES";
    } else {
        sql += ") VALUES (?";
        for (int k = 1; k < set; ++k)
            sql += ", ?";
        sql += ')';
    }
    data.insertSql = sql;
    data.insertColumns = data.changed;
    return data.insertSql;
}

// How a column of a row just added reads back without reading it. SQLite keeps a text in a
// column of text affinity and an integer in one of integer or numeric affinity as they were
// bound; a column not set holds NULL when it has no default, or the rowid when it is the
// AUTOINCREMENT key. Anything else, and every column of a table with triggers, is read.
enum AddedAs : std::uint8_t {
    kRead,
    kNoTableColumn, // an expression: NULL, as a read gives it
    kKeepsText,
    kKeepsInteger,
    kKeepsNull, // set to anything but NULL, it is read
    kRowid,     // the key: the rowid when not set, else an integer as bound
    kHasDefault = 0x80,
};

void PlanAddedRows(const Connection::Impl& impl, RecordsetData& data) {
    const TableInfo table = impl.TableOf(data.table);
    data.addedAs.assign(data.columns.size(), kRead);
    for (size_t i = 0; i < data.columns.size(); ++i) {
        const ColumnInfo& c = data.columns[i];
        if (c.table.isEmpty()) {
            data.addedAs[i] = kNoTableColumn;
            continue;
        }
        if (table.triggers || c.type == adEmpty)
            continue;
        for (const TableColumn& t : table.columns) {
            if (t.name.compare(c.origin, Qt::CaseInsensitive) != 0)
                continue;
            const std::uint8_t kind = t.rowid                                  ? kRowid
                                      : t.affinity == 'T'                      ? kKeepsText
                                      : t.affinity == 'I' || t.affinity == 'N' ? kKeepsInteger
                                                                               : kKeepsNull;
            data.addedAs[i] = kind | (t.hasDefault ? kHasDefault : 0);
            break;
        }
    }
}

// Whether a text of a text column reads back from its UTF-8 bytes as the same text: valid
// UTF-16 that does not begin with a byte order mark (which reading drops).
bool ReadsBackAsItIs(const Variant& text, const ColumnInfo& column) {
    if (column.type != adVarWChar && column.type != adWChar && column.type != adLongVarWChar)
        return false;
    const QString s = text.ToString();
    return s.isValidUtf16() && !s.startsWith(QChar(0xFEFF));
}

// The row just added as a read would give it, from what was bound (texts: their UTF-8 bytes);
// empty when a column has to be read.
std::vector<Variant> AddedRow(const RecordsetData& data, sqlite3_int64 rowid,
                              const std::vector<QByteArray>& texts) {
    std::vector<Variant> row(data.columns.size());
    for (size_t i = 0; i < data.columns.size(); ++i) {
        const ColumnInfo& c = data.columns[i];
        const std::uint8_t as = data.addedAs[i];
        const std::uint8_t kind = as & ~kHasDefault;
        SqlValue stored;
        if (kind == kRead)
            return {};
        if (kind == kNoTableColumn) {
            row[i] = Variant::Null();
            continue;
        }
        if (!data.changed[i]) {
            if (kind == kRowid) {
                stored.storage = SQLITE_INTEGER;
                stored.integer = rowid;
            } else if (as & kHasDefault) {
                return {};
            }
        } else {
            const Variant& v = data.editRow[i];
            switch (v.vt()) {
            case VT_NULL: // a NULL key is given the next rowid; a default may replace NULL
                if (as & kHasDefault)
                    return {};
                if (kind == kRowid) {
                    stored.storage = SQLITE_INTEGER;
                    stored.integer = rowid;
                }
                break;
            case VT_BSTR:
                if (kind != kKeepsText)
                    return {};
                if (ReadsBackAsItIs(v, c)) {
                    row[i] = v;
                    continue;
                }
                stored.storage = SQLITE_TEXT;
                stored.text = texts[i].constData();
                stored.bytes = int(texts[i].size());
                break;
            case VT_I2:
            case VT_I4:
            case VT_BOOL:
                if (kind != kKeepsInteger && kind != kRowid)
                    return {};
                stored.storage = SQLITE_INTEGER;
                stored.integer = v.vt() == VT_BOOL ? (v.ToBool() ? 1 : 0) : v.ToInt32();
                break;
            default:
                return {};
            }
        }
        row[i] = ReadValue(stored, c);
    }
    return row;
}

void SaveAdded(RecordsetData& data) {
    const Connection::Impl& impl = ImplOf(data);
    const SqliteStatement stmt = impl.PrepareNative(InsertText(data));
    // The values were put in the columns' form; their texts stay here until the row is read.
    std::vector<QByteArray> texts(data.columns.size());
    int k = 0;
    for (int i = 0; i < data.ColumnCount(); ++i)
        if (data.changed[size_t(i)])
            BindCoerced(stmt.get(), ++k, data.editRow[size_t(i)], &texts[size_t(i)]);
    Step(impl, stmt);
    const sqlite3_int64 rowid = sqlite3_last_insert_rowid(impl.db);
    if (data.addedAs.empty())
        PlanAddedRows(impl, data);
    std::vector<Variant> row = AddedRow(data, rowid, texts);
    if (row.empty())
        row = ReadBack(data, rowid, std::vector<Variant>());
    // The new row is the last one and the current one.
    data.cells.AppendRow(row);
    ++data.rowCount;
    data.pos = data.rowCount - 1;
    data.currentDeleted = false;
}

void SaveChanged(RecordsetData& data) {
    const Connection::Impl& impl = ImplOf(data);
    const sqlite3_int64 rowid = LocateCurrentRow(data);
    QByteArray sql = "UPDATE " + Quoted(data.table) + " SET ";
    std::vector<int> set;
    for (int i = 0; i < data.ColumnCount(); ++i) {
        if (!data.changed[size_t(i)])
            continue;
        sql += (set.empty() ? "" : ", ") + Quoted(data.columns[size_t(i)].origin) + "=?";
        set.push_back(i);
    }
    if (set.empty())
        return;
    sql += " WHERE rowid=?";
    const SqliteStatement stmt = impl.PrepareNative(sql);
    for (size_t k = 0; k < set.size(); ++k)
        BindCoerced(stmt.get(), int(k + 1), data.editRow[size_t(set[k])]);
    sqlite3_bind_int64(stmt.get(), int(set.size() + 1), rowid);
    Step(impl, stmt);
    const std::vector<Variant> row = ReadBack(data, rowid, data.editRow);
    data.cells.ReplaceRow(data.pos, row);
}

} // namespace

void FindBaseTable(const Connection::Impl& impl, RecordsetData& data) {
    QString table;
    for (const ColumnInfo& c : data.columns) {
        if (c.table.isEmpty())
            continue;
        if (table.isEmpty())
            table = c.table;
        else if (table.compare(c.table, Qt::CaseInsensitive) != 0)
            return; // a join: read-only
    }
    if (table.isEmpty() || table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return;
    std::vector<int> key;
    bool keyComplete = true;
    for (const TableColumn& column : impl.TableOf(table).columns) {
        int found = -1;
        for (int i = 0; i < data.ColumnCount(); ++i) {
            ColumnInfo& c = data.columns[size_t(i)];
            if (!c.table.isEmpty() && c.origin.compare(column.name, Qt::CaseInsensitive) == 0) {
                c.key = column.key;
                c.mayBeNull = !column.notNull && !column.key;
                found = i;
            }
        }
        if (column.key) {
            if (found < 0)
                keyComplete = false;
            else
                key.push_back(found);
        }
    }
    data.table = table;
    data.keyColumns = keyComplete ? key : std::vector<int>();
    data.updatable = true;
}

void RecordsetData::Put(int column, const Variant& value) {
    RequireUpdatable(*this);
    const ColumnInfo& c = columns[size_t(column)];
    if (c.table.isEmpty())
        throw ComError(ADO_E_FIELDNOTUPDATABLE, QStringLiteral("字段 '%1' 不能更新。").arg(c.name),
                       QStringLiteral("ADODB.Field"));
    const Variant coerced = CoerceToColumn(value, c);
    if (editMode == adEditNone) {
        RequireCurrent();
        editMode = adEditInProgress;
        editRow = Row(pos);
        changed.assign(size_t(ColumnCount()), false);
    }
    editRow[size_t(column)] = coerced;
    changed[size_t(column)] = true;
}

void BeginAdd(RecordsetData& data) {
    RequireUpdatable(data);
    FinishEdit(data);
    data.posBeforeAdd = data.pos;
    data.editMode = adEditAdd;
    data.editRow.assign(size_t(data.ColumnCount()), Variant::Null());
    data.changed.assign(size_t(data.ColumnCount()), false);
}

void SaveEdit(RecordsetData& data) {
    data.RequireOpen();
    if (data.editMode == adEditNone)
        return;
    RequireUpdatable(data);
    // A failed save keeps the edit, so that the caller may correct it or cancel it.
    const bool server = bool(ImplOf(data).server);
    if (data.editMode == adEditAdd)
        server ? SaveServerAdded(data) : SaveAdded(data);
    else
        server ? SaveServerChanged(data) : SaveChanged(data);
    ClearEdit(data);
}

void CancelEdit(RecordsetData& data) {
    if (data.editMode == adEditAdd)
        data.pos = data.posBeforeAdd;
    ClearEdit(data);
}

void FinishEdit(RecordsetData& data) {
    if (data.editMode != adEditNone)
        SaveEdit(data);
}

void DeleteCurrent(RecordsetData& data) {
    RequireUpdatable(data);
    if (data.editMode == adEditAdd) {
        CancelEdit(data);
        return;
    }
    ClearEdit(data);
    data.RequireCurrent();
    const Connection::Impl& impl = ImplOf(data);
    if (impl.server) {
        DeleteServerCurrent(data);
    } else {
        const sqlite3_int64 rowid = LocateCurrentRow(data);
        const SqliteStatement stmt =
            impl.PrepareNative("DELETE FROM " + Quoted(data.table) + " WHERE rowid=?");
        sqlite3_bind_int64(stmt.get(), 1, rowid);
        Step(impl, stmt);
    }
    data.cells.EraseRow(data.pos);
    --data.rowCount;
    data.currentDeleted = true;
}

} // namespace db
