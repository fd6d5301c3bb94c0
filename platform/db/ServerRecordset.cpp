#include "platform/db/ServerRecordset.h"

#include "platform/db/JetSqlTokenizer.h"
#include "platform/db/OleDate.h"
#include "platform/db/ServerSession.h"

namespace db {

namespace {

// The server keeps the names of the catalog folded to lower case.
QByteArray Quoted(const QString& name) {
    QByteArray q(name.size() + 2, '"');
    char* to = q.data() + 1;
    for (const QChar ch : name) {
        if (ch.unicode() >= 0x80 || ch == u'"') { // the rare name beyond ASCII or with a quote
            QString folded = name.toLower();
            folded.replace(u'"', QLatin1String("\"\""));
            return ('"' + folded + '"').toUtf8();
        }
        const char c = char(ch.unicode());
        *to++ = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    return q;
}

[[noreturn]] void RowNotFound() {
    throw ComError(DB_E_CANTLOCATEROW,
                   QStringLiteral("无法为更新定位行。一些值可能已在最后读取后已更改。"),
                   QStringLiteral("Microsoft OLE DB Provider for SQL Server"));
}

ServerSession& SessionOf(const RecordsetData& data) {
    return *data.connection->GetImpl().server;
}

// The server folds the names of a query; the query's own spelling gives them back.
QHash<QString, QString> SpellingsOf(const QString& jetSql) {
    QHash<QString, QString> spellings;
    try {
        for (const jet::Token& t : jet::Tokenize(jetSql)) {
            QString word;
            if (t.kind == jet::TokenKind::Word)
                word = t.text.toString();
            else if (t.kind == jet::TokenKind::QuotedName)
                word = t.text.mid(1, t.text.size() - 2).toString();
            if (!word.isEmpty())
                spellings.insert(word.toLower(), word);
        }
    } catch (const ComError&) {
        // The server has refused such text already.
    }
    return spellings;
}

// A value as the server takes it in a text parameter, in the form the column keeps it.
std::optional<QByteArray> ServerText(const Variant& value, const ColumnInfo& column) {
    const Variant v = CoerceToColumn(value, column);
    switch (v.vt()) {
    case VT_NULL:
        return std::nullopt;
    case VT_BOOL:
        return QByteArray(v.ToBool() ? "1" : "0");
    case VT_DATE:
        return StorageTextOfDate(v.ToDate()).toUtf8();
    case VT_R8:
        return QByteArray::number(v.ToDouble(), 'g', 17);
    default:
        return v.ToString().toUtf8();
    }
}

// The table's columns the recordset shows, as a list for SELECT or RETURNING.
QByteArray TableColumnList(const RecordsetData& data, std::vector<int>& fromTable) {
    QByteArray list;
    for (int i = 0; i < data.ColumnCount(); ++i) {
        if (data.columns[size_t(i)].table.isEmpty())
            continue;
        if (!fromTable.empty())
            list += ", ";
        list += Quoted(data.columns[size_t(i)].origin);
        fromTable.push_back(i);
    }
    return list;
}

// "ctid = (the first row of the table that holds the snapshot's current values)".
QByteArray LocateCurrentRow(const RecordsetData& data,
                            std::vector<std::optional<QByteArray>>& params) {
    const std::vector<int> match = data.RowMatchColumns();
    QByteArray sql = "ctid = (SELECT ctid FROM " + Quoted(data.table) + " WHERE ";
    for (size_t k = 0; k < match.size(); ++k) {
        const ColumnInfo& c = data.columns[size_t(match[k])];
        params.push_back(ServerText(data.Cell(data.pos, match[k]), c));
        const QByteArray mark = "$" + QByteArray::number(params.size());
        if (k > 0)
            sql += " AND ";
        if (c.type == adBoolean) // a NULL flag was read as false
            sql += "COALESCE(" + Quoted(c.origin) + ", 0) = " + mark;
        else
            sql += Quoted(c.origin) + " IS NOT DISTINCT FROM " + mark;
    }
    return sql + " LIMIT 1)";
}

std::vector<Variant> RowReturned(const RecordsetData& data, const PGresult* result,
                                 const std::vector<int>& fromTable, std::vector<Variant> row) {
    if (PQntuples(result) != 1)
        RowNotFound();
    row.resize(size_t(data.ColumnCount()), Variant::Null());
    for (size_t k = 0; k < fromTable.size(); ++k) {
        const int i = int(k);
        const SqlValue v = ServerSession::Value(result, 0, i, ServerSession::StorageOf(result, i));
        row[size_t(fromTable[k])] = ReadValue(v, data.columns[size_t(fromTable[k])]);
    }
    return row;
}

// The rows of a result, read in place for as long as the recordset shows them.
class ServerCells final : public CellSource {
public:
    ServerCells(ServerResult result, std::vector<ServerStorage> storage)
        : result_(std::move(result)), storage_(std::move(storage)) {}
    long Rows() const override { return PQntuples(result_.get()); }
    SqlValue At(long row, int column) const override {
        return ServerSession::Value(result_.get(), int(row), column, storage_[size_t(column)]);
    }
    Variant ValueAt(long row, int column, const ColumnInfo& info) const override {
        const SqlValue v = At(row, column);
        if (v.storage == SQLITE_TEXT && IsTextColumn(info))
            return Variant(QString::fromUtf8(v.text, v.bytes)); // the common case, first
        return ReadValue(v, info);
    }

private:
    ServerResult result_;
    std::vector<ServerStorage> storage_;
};

} // namespace

bool ReadServerRows(const Connection::Impl& impl, const QString& jetSql, RecordsetData& fresh) {
    ServerSession& session = *impl.server;
    ServerResult result = session.RunJet(jetSql);
    const PGresult* r = result.get();
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        return false;
    const int count = PQnfields(r);
    const QHash<QString, QString> spellings = SpellingsOf(jetSql);
    fresh.columns.resize(size_t(count));
    std::vector<ServerStorage> storage(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ColumnInfo& c = fresh.columns[size_t(i)];
        const QString name = QString::fromUtf8(PQfname(r, i));
        c.name = spellings.value(name, session.Spelling(name));
        storage[size_t(i)] = ServerSession::StorageOf(r, i);
        const Oid table = PQftable(r, i);
        if (table != InvalidOid) {
            const ServerTable& t = session.Table(table);
            const auto column = t.columns.find(PQftablecol(r, i));
            if (column != t.columns.end()) {
                c.table = t.name;
                c.origin = column->name;
                if (name == column->name.toLower()) // not renamed by the query
                    c.name = column->name;
                c.key = column->key;
                c.mayBeNull = !column->notNull && !column->key;
                ApplyDeclaredType(c, column->type.constData());
            }
        }
    }
    const int rows = PQntuples(r);
    std::vector<int> untyped;
    for (int i = 0; i < count; ++i)
        if (fresh.columns[size_t(i)].type == adEmpty)
            untyped.push_back(i);
    for (int row = 0; row < rows && !untyped.empty(); ++row) {
        for (int i : untyped)
            InferType(ServerSession::Value(r, row, i, storage[size_t(i)]),
                      fresh.columns[size_t(i)]);
        std::erase_if(untyped, [&](int i) { return fresh.columns[size_t(i)].inferred; });
    }
    fresh.cells =
        CellStore(count, std::make_shared<ServerCells>(std::move(result), std::move(storage)));
    fresh.rowCount = rows;
    return true;
}

void FindServerBaseTable(RecordsetData& data) {
    QString table;
    for (const ColumnInfo& c : data.columns) {
        if (c.table.isEmpty())
            continue;
        if (table.isEmpty())
            table = c.table;
        else if (table != c.table)
            return; // a join: read-only
    }
    if (table.isEmpty() || table.startsWith(QLatin1String("pg_"), Qt::CaseInsensitive))
        return;
    std::vector<int> key;
    for (int i = 0; i < data.ColumnCount(); ++i)
        if (data.columns[size_t(i)].key)
            key.push_back(i);
    data.table = table;
    data.keyColumns = key;
    data.updatable = true;
}

void SaveServerAdded(RecordsetData& data) {
    QByteArray names, marks;
    std::vector<std::optional<QByteArray>> params;
    for (int i = 0; i < data.ColumnCount(); ++i) {
        if (!data.changed[size_t(i)])
            continue;
        const ColumnInfo& c = data.columns[size_t(i)];
        names += (params.empty() ? "" : ", ") + Quoted(c.origin);
        params.push_back(ServerText(data.editRow[size_t(i)], c));
        marks += (params.size() == 1 ? "$" : ", $") + QByteArray::number(params.size());
    }
    std::vector<int> fromTable;
    const QByteArray returning = TableColumnList(data, fromTable);
    const QByteArray sql = (params.empty() ? "INSERT INTO " + Quoted(data.table) + " DEFAULT VALUES"
                                           : "INSERT INTO " + Quoted(data.table) + " (" + names +
                                                 ") VALUES (" + marks + ")") +
                           " RETURNING " + returning;
    const ServerResult result = SessionOf(data).RunRecurring(sql, params);
    const std::vector<Variant> row = RowReturned(data, result.get(), fromTable, {});
    data.cells.AppendRow(row);
    ++data.rowCount;
    data.pos = data.rowCount - 1;
    data.currentDeleted = false;
}

void SaveServerChanged(RecordsetData& data) {
    std::vector<std::optional<QByteArray>> params;
    QByteArray set;
    for (int i = 0; i < data.ColumnCount(); ++i) {
        if (!data.changed[size_t(i)])
            continue;
        const ColumnInfo& c = data.columns[size_t(i)];
        params.push_back(ServerText(data.editRow[size_t(i)], c));
        set += (params.size() == 1 ? "" : ", ") + Quoted(c.origin) + " = $" +
               QByteArray::number(params.size());
    }
    if (params.empty())
        return;
    std::vector<int> fromTable;
    const QByteArray returning = TableColumnList(data, fromTable);
    const QByteArray where = LocateCurrentRow(data, params);
    const ServerResult result =
        SessionOf(data).RunRecurring("UPDATE " + Quoted(data.table) + " SET " + set + " WHERE " +
                                         where + " RETURNING " + returning,
                                     params);
    data.cells.ReplaceRow(data.pos, RowReturned(data, result.get(), fromTable, data.editRow));
}

void DeleteServerCurrent(RecordsetData& data) {
    std::vector<std::optional<QByteArray>> params;
    const QByteArray where = LocateCurrentRow(data, params);
    ServerSession& session = SessionOf(data);
    session.RunRecurring("DELETE FROM " + Quoted(data.table) + " WHERE " + where, params);
    if (session.LastChanges() != 1)
        RowNotFound();
}

} // namespace db
