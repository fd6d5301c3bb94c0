#pragma once
// The snapshot a recordset holds: its columns, the rows read so far, the position and the
// edit buffer. Shared with the Field objects handed out for it.
//
// Rows are read on demand: Open reads the first one and keeps the statement, which holds the
// read transaction (and with it the snapshot) open; moving on reads further rows, and what
// needs them all (RecordCount, MoveLast) reads the rest. Before the connection writes or ends
// a transaction, it reads every pending recordset to its end (FinishPendingReads), so that
// its own changes never reach a snapshot taken before them.
#include "platform/db/CellStore.h"
#include "platform/db/ColumnTypes.h"
#include "platform/db/Connection.h"
#include "platform/db/SqliteStatement.h"

#include <QStringView>
#include <cstdint>
#include <cstring>
#include <vector>

namespace db {

struct RecordsetData {
    unsigned generation = 0; // changes at every Open and Close
    bool open = false;
    ConnectionPtr connection;
    std::vector<ColumnInfo> columns;
    CellStore cells;
    long rowCount = 0;           // rows read so far; all of them once pending is done
    SqliteStatement pending;     // the statement still to be read; null when all is read
    std::vector<int> untyped;    // columns without a declared type and no value seen yet
    long pos = 0;                // current row; -1 BOF, rowCount EOF
    bool currentDeleted = false; // the current row was deleted and not moved off yet

    // Writing back: the one base table and its key columns (indexes into columns).
    bool updatable = false;
    QString table;
    std::vector<int> keyColumns; // empty: a row is found by all its values
    long editMode = adEditNone;
    std::vector<Variant> editRow;
    std::vector<bool> changed;
    long posBeforeAdd = 0;
    // The texts rows are written with, made once: the INSERT of the columns set when it was
    // made, and the read-back of a written row.
    std::vector<bool> insertColumns;
    QByteArray insertSql, readBackSql;
    // How each column of a row just added reads back without a read (RecordsetWrite);
    // empty until the first add.
    std::vector<std::uint8_t> addedAs;
    mutable int lastFound = -1;

    int ColumnCount() const { return int(columns.size()); }
    bool AllRead() const { return pending.get() == nullptr; }
    // Reads one more row; false when the result has no more.
    bool ReadRow();
    // Reads until row (0-based) is read or the result ends.
    void ReadUpTo(long row);
    void ReadAll();
    // Fields are mostly read in their order, by the names the columns have: the column after
    // the one found last is compared first.
    int FindColumn(const char* name) const {
        const size_t next = size_t(lastFound + 1) < columns.size() ? size_t(lastFound + 1) : 0;
        if (name && next < columns.size() && SameName(columns[next].nameUtf8.constData(), name)) {
            lastFound = int(next);
            return int(next);
        }
        return FindColumnAnywhere(name);
    }
    int FindColumnAnywhere(const char* name) const;
    int FindColumn(QStringView name) const;
    [[noreturn]] static void ThrowItemNotFound();
    int RequireColumn(int index) const;

    void RequireOpen() const {
        if (!open)
            ThrowClosed();
    }
    [[noreturn]] static void ThrowClosed();
    void RequireCurrent() const; // open, not at BOF/EOF, not deleted
    bool IsEOF() const {
        return editMode != adEditAdd && !currentDeleted && (rowCount == 0 || pos >= rowCount);
    }
    bool IsBOF() const {
        return editMode != adEditAdd && !currentDeleted && (rowCount == 0 || pos < 0);
    }
    Variant Cell(long row, int column) const {
        return cells.Value(row, column, columns[size_t(column)]);
    }
    std::vector<Variant> Row(long row) const;
    // Of the current row or the edit buffer.
    Variant Value(int column) const {
        if (open && editMode == adEditNone && !currentDeleted && pos >= 0 && pos < rowCount)
            return Cell(pos, column);
        return EditedValue(column);
    }
    Variant EditedValue(int column) const;
    // The columns that find the current row in the base table: its key, or else every column
    // of the table.
    std::vector<int> RowMatchColumns() const;
    void Put(int column, const Variant& value);

    void Reset();

private:
    static bool SameName(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
};

} // namespace db
