/*
 * Implements a cursor over a query result whose state lives in a shared RecordsetData. Open fills
 * a fresh data object, from the server or from a prepared SQLite statement, and moves it into
 * place only after its first read has succeeded. The move methods finish a pending edit first,
 * then change the position, reading further rows when the target needs them. Values are found by
 * column name or index, and edits are passed on to functions working on the same data.
 */
#include "platform/db/Recordset.h"

#include "platform/db/ConnectionImpl.h"
#include "platform/db/RecordsetData.h"
#include "platform/db/RecordsetWrite.h"
#include "platform/db/ResultQualifiers.h"
#include "platform/db/ServerRecordset.h"

#include <QHash>
#include <algorithm>

namespace db {

namespace {

// A name that occurs twice in the result is qualified as Jet qualifies it: by the alias the
// FROM clause gives its table, else by the table's name; a name the query gave as an alias
// stays as it is.
void QualifyDuplicateNames(const Connection::Impl& impl, const QString& sql,
                           std::vector<ColumnInfo>& columns) {
    // Counted in lower case, so "ID" and "id" are duplicates of each other. The counts stay fixed
    // while columns are renamed below, so renaming the first of a pair does not make the second
    // look unique.
    QHash<QString, int> counts;
    for (const ColumnInfo& c : columns)
        ++counts[c.name.toLower()];
    // An alias shows as a name that differs from the origin column; an expression has no origin at
    // all. Neither is qualified.
    auto qualified = [&](const ColumnInfo& c) {
        const bool aliased = c.origin.isEmpty() || c.name.compare(c.origin, Qt::CaseInsensitive);
        return counts.value(c.name.toLower()) > 1 && !aliased && !c.table.isEmpty();
    };
    // The SQL text is searched for table aliases only when some column needs one.
    std::vector<QString> aliases;
    if (std::any_of(columns.begin(), columns.end(), qualified))
        aliases = jet::ResultTableAliases(sql, int(columns.size()), [&](const QString& table) {
            return impl.ColumnCountOf(table);
        });
    for (size_t i = 0; i < columns.size(); ++i) {
        ColumnInfo& c = columns[i];
        if (!qualified(c))
            continue;
        const QString& alias = i < aliases.size() ? aliases[i] : QString();
        // "SELECT a.ID, b.ID FROM T1 a, T2 b" yields a.ID and b.ID; without aliases the names
        // become T1.ID and T2.ID.
        c.name = (alias.isEmpty() ? c.table : alias) + u'.' + c.origin;
    }
    // Set for every column, renamed or not, and only after renaming: RecordsetData::FindColumn
    // compares against these bytes.
    for (ColumnInfo& c : columns)
        c.nameUtf8 = c.name.toUtf8();
}

// The base table of a recordset on a kept statement is looked up once.
void FindBaseTableOnce(const Connection::Impl& impl, StatementSlot* slot, RecordsetData& data) {
    // The key and null flags are matched to columns by index, so they hold only for the column
    // list they were taken with. Open clears baseKnown whenever it reads that list again.
    if (slot && slot->baseKnown) {
        data.updatable = slot->updatable;
        data.table = slot->table;
        data.keyColumns = slot->keyColumns;
        for (size_t i = 0; i < data.columns.size(); ++i) {
            data.columns[i].key = slot->keyAndNull[i].first;
            data.columns[i].mayBeNull = slot->keyAndNull[i].second;
        }
        return;
    }
    FindBaseTable(impl, data);
    if (!slot)
        return;
    slot->updatable = data.updatable;
    slot->table = data.table;
    slot->keyColumns = data.keyColumns;
    slot->keyAndNull.clear();
    for (const ColumnInfo& c : data.columns)
        slot->keyAndNull.emplace_back(c.key, c.mayBeNull);
    slot->baseKnown = true;
}

// SQLite gives null for the table and origin of an expression; that becomes an empty string, which
// QualifyDuplicateNames tests for.
QString Utf8(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

} // namespace

Recordset::Recordset() : data_(std::make_shared<RecordsetData>()) {}

Recordset::~Recordset() = default;

void Recordset::Open(const QString& sql, const ConnectionPtr& connection, CursorTypeEnum,
                     LockTypeEnum lock, long options) {
    if (data_->open)
        throw ComError(ADO_E_OBJECTOPEN, QStringLiteral("对象打开时，不允许操作。"),
                       QStringLiteral("ADODB.Recordset"));
    const Connection::Impl& impl = connection->GetImpl();
    const QString text =
        options == adCmdTable ? QStringLiteral("SELECT * FROM [%1]").arg(sql) : sql;
    if (impl.server) {
        RecordsetData fresh;
        // On false the recordset keeps its closed state, since only the local object was touched.
        if (!ReadServerRows(impl, text, fresh))
            return;
        QualifyDuplicateNames(impl, text, fresh.columns);
        if (lock != adLockReadOnly)
            FindServerBaseTable(fresh);
        fresh.connection = connection;
        fresh.generation = data_->generation + 1;
        fresh.open = true;
        *data_ = std::move(fresh);
        return;
    }
    // A cached statement tells of a schema another connection changed only when it runs
    // (SQLite prepares it again then): its columns are read once more from a fresh one.
    for (int attempt = 0;; ++attempt) {
        // At most two passes: both places that start over require attempt to be 0.
        SqliteStatement stmt = impl.PrepareJet(text);
        sqlite3_stmt* s = stmt.get();
        const bool cached = stmt.Cached();
        // Taken before the first step, so that a later difference shows that stepping prepared the
        // statement again.
        const int reprepares = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0);
        const int count = sqlite3_column_count(s);
        if (count == 0) {
            // A statement without rows runs and leaves the recordset closed, as in ADO.
            int rc;
            while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE)
                impl.Fail(rc);
            return;
        }

        RecordsetData fresh;
        const std::shared_ptr<StatementSlot> slot = stmt.Slot();
        if (slot && !slot->columns.empty() && attempt == 0 &&
            slot->columnsReprepares != reprepares) {
            // Prepared again since its columns were taken: the schema changed elsewhere.
            impl.SchemaMayHaveChanged();
            continue;
        }
        if (slot && !slot->columns.empty()) {
            fresh.columns = slot->columns;
        } else {
            fresh.columns.resize(size_t(count));
            for (int i = 0; i < count; ++i) {
                ColumnInfo& c = fresh.columns[size_t(i)];
                c.name = Utf8(sqlite3_column_name(s, i));
                c.table = Utf8(sqlite3_column_table_name(s, i));
                c.origin = Utf8(sqlite3_column_origin_name(s, i));
                ApplyDeclaredType(c, sqlite3_column_decltype(s, i));
            }
            QualifyDuplicateNames(impl, text, fresh.columns);
            if (slot) {
                // Stored after qualification, so later opens reuse the final names. The base table
                // is marked unknown because its flags belonged to the previous column list.
                slot->columns = fresh.columns;
                slot->columnsReprepares = reprepares;
                slot->baseKnown = false;
            }
        }

        fresh.cells = CellStore(count);
        // Columns without a declared type are listed here, and ReadRow infers their type from the
        // values it meets.
        for (int i = 0; i < count; ++i)
            if (fresh.columns[size_t(i)].type == adEmpty)
                fresh.untyped.push_back(i);
        // Set before the first read, because ReadRow reports a failure through this connection.
        fresh.connection = connection;
        // The statement belongs to fresh from here on, and ReadRow drops it when there is no row.
        // Afterwards s may be used only for a cached statement.
        fresh.pending = std::move(stmt);
        fresh.ReadRow(); // the first row: BOF and EOF are known, and so is an error at the start
        // A cached statement stays alive in its slot after the read, at most reset.
        if (cached && attempt == 0 &&
            sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0) != reprepares) {
            impl.SchemaMayHaveChanged();
            continue;
        }

        // Done after the last possible retry, so the lookup works on the columns that are kept.
        if (lock != adLockReadOnly)
            FindBaseTableOnce(impl, slot.get(), fresh);
        // Continues from the old number because the whole object is replaced below. GetFields
        // hands this number out with the data, so it must not start again.
        fresh.generation = data_->generation + 1;
        fresh.open = true;
        *data_ = std::move(fresh);
        // Has to follow the move above: data_ holds the unfinished statement only from then on.
        if (!data_->AllRead())
            impl.AddPendingRead(data_);
        return;
    }
}

void Recordset::Close() {
    data_->RequireOpen();
    // An unsaved edit is discarded here, not written.
    data_->Reset();
}

long Recordset::GetState() const {
    return data_->open ? adStateOpen : adStateClosed;
}

bool Recordset::IsEOF() const {
    data_->RequireOpen();
    return data_->IsEOF();
}

bool Recordset::IsBOF() const {
    data_->RequireOpen();
    return data_->IsBOF();
}

void Recordset::MoveNext() {
    data_->RequireOpen();
    // Runs before the position changes, because the edit belongs to the row being left.
    FinishEdit(*data_);
    RecordsetData& d = *data_;
    if (d.currentDeleted) {
        d.currentDeleted = false; // the row after the deleted one is current already
        return;
    }
    if (d.IsEOF())
        d.RequireCurrent(); // raises the error for a move past the end
    // From the last of three rows, pos goes from 2 to 3; ReadUpTo finds nothing more, rowCount
    // stays 3, and no record is current.
    ++d.pos;
    d.ReadUpTo(d.pos);
}

void Recordset::MovePrevious() {
    data_->RequireOpen();
    FinishEdit(*data_);
    RecordsetData& d = *data_;
    // After a deletion pos already stands on the following row, so the previous one is at pos - 1.
    if (d.currentDeleted) {
        d.currentDeleted = false;
        --d.pos;
        return;
    }
    if (d.IsBOF())
        d.RequireCurrent();
    --d.pos;
}

void Recordset::MoveFirst() {
    data_->RequireOpen();
    FinishEdit(*data_);
    data_->currentDeleted = false;
    // Nothing needs reading: Open has already tried the first row. In an empty result pos 0 equals
    // rowCount, so there is no current record.
    data_->pos = 0;
}

void Recordset::MoveLast() {
    data_->RequireOpen();
    FinishEdit(*data_);
    // Before this, rowCount covers only the rows read so far and would give the wrong last row.
    data_->ReadAll();
    data_->currentDeleted = false;
    data_->pos = data_->rowCount == 0 ? 0 : data_->rowCount - 1;
}

void Recordset::Move(long numRecords) {
    data_->RequireOpen();
    FinishEdit(*data_);
    RecordsetData& d = *data_;
    // A move by zero changes nothing but still raises an error when there is no current record.
    if (numRecords == 0)
        return d.RequireCurrent();
    // With the deleted row's successor at pos 4, Move(2) goes to 5, not 6, while Move(-1) goes to
    // 3, the row before the deleted one.
    long target = d.pos + numRecords;
    if (d.currentDeleted && numRecords > 0)
        --target; // the current position already stands on the next row
    d.currentDeleted = false;
    // Reading comes before the range check, since rowCount may still grow. One place before the
    // first row and one after the last are allowed: with three rows, -1 to 3 pass and 4 raises.
    d.ReadUpTo(target);
    if (target < -1 || target > d.rowCount)
        throw ComError(ADO_E_NOCURRENTRECORD,
                       QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前的记录已被删除，"
                                      "所需的操作要求一个当前的记录。"),
                       QStringLiteral("ADODB.Recordset"));
    d.pos = target;
}

long Recordset::GetRecordCount() const {
    data_->RequireOpen();
    // Reads the rest of the result into the shared data, even though the method is const; the
    // position does not move.
    data_->ReadAll();
    return data_->rowCount;
}

long Recordset::GetAbsolutePosition() const {
    data_->RequireOpen();
    const RecordsetData& d = *data_;
    // No reading is needed: the moves have already read as far as pos.
    if (d.currentDeleted || d.pos < 0 || d.pos >= d.rowCount)
        return -1;
    return d.pos + 1;
}

FieldsPtr Recordset::GetFields() const {
    // Shares the data rather than copying it, and notes the generation it was taken at; Open and
    // Close both raise that number.
    return std::make_shared<Fields>(data_, data_->generation);
}

Variant Recordset::GetCollect(const char* name) const {
    data_->RequireOpen();
    // This overload compares UTF-8 bytes first and resumes after the column found last, which
    // suits reading fields in order; the QString overload searches from the first column.
    const int i = data_->FindColumn(name);
    if (i < 0)
        RecordsetData::ThrowItemNotFound();
    return data_->Value(i);
}

Variant Recordset::GetCollect(const QString& name) const {
    data_->RequireOpen();
    const int i = data_->FindColumn(QStringView(name));
    if (i < 0)
        RecordsetData::ThrowItemNotFound();
    return data_->Value(i);
}

Variant Recordset::GetCollect(int index) const {
    data_->RequireOpen();
    return data_->Value(data_->RequireColumn(index));
}

void Recordset::PutCollect(const char* name, const Variant& value) {
    data_->RequireOpen();
    // The column is resolved first, so an unknown name raises before the row is touched.
    const int i = data_->FindColumn(name);
    if (i < 0)
        RecordsetData::ThrowItemNotFound();
    data_->Put(i, value);
}

void Recordset::PutCollect(const QString& name, const Variant& value) {
    data_->RequireOpen();
    const int i = data_->FindColumn(QStringView(name));
    if (i < 0)
        RecordsetData::ThrowItemNotFound();
    data_->Put(i, value);
}

void Recordset::PutCollect(int index, const Variant& value) {
    data_->RequireOpen();
    data_->Put(data_->RequireColumn(index), value);
}

void Recordset::AddNew() {
    BeginAdd(*data_);
}
void Recordset::Update() {
    SaveEdit(*data_);
}
void Recordset::CancelUpdate() {
    data_->RequireOpen();
    CancelEdit(*data_);
}
void Recordset::Delete(AffectEnum) {
    DeleteCurrent(*data_);
}

long Recordset::GetEditMode() const {
    data_->RequireOpen();
    return data_->editMode;
}

RecordsetPtr CreateRecordset() {
    return RecordsetPtr(std::make_shared<Recordset>());
}

} // namespace db
