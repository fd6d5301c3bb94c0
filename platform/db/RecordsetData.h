#pragma once
// The snapshot a recordset holds: its columns, every row read at Open, the position and the
// edit buffer. Shared with the Field objects handed out for it.
#include "platform/db/CellStore.h"
#include "platform/db/ColumnTypes.h"
#include "platform/db/Connection.h"

#include <QStringView>
#include <vector>

namespace db {

struct RecordsetData {
    unsigned generation = 0; // changes at every Open and Close
    bool open = false;
    ConnectionPtr connection;
    std::vector<ColumnInfo> columns;
    CellStore cells;
    long rowCount = 0;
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
    mutable int lastFound = -1;

    int ColumnCount() const { return int(columns.size()); }
    // Fields are mostly read in their order: the search starts after the last one found.
    int FindColumn(const char* name) const;
    int FindColumn(QStringView name) const;
    [[noreturn]] static void ThrowItemNotFound();
    int RequireColumn(int index) const;

    void RequireOpen() const;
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
    Variant Value(int column) const; // of the current row or the edit buffer
    void Put(int column, const Variant& value);

    void Reset();
};

} // namespace db
