#pragma once
// The rows of a static recordset as SQLite gave them: numbers in place, texts as UTF-8 bytes
// in an arena. A value becomes a Variant only when it is read, so that opening a large result
// costs little more than stepping through it. Rows written back hold Variants of their own.
// Cells and texts live in pages that never move (no copying as the rows grow); a closed
// result gives its pages to the next one, because memory handed back to the system would
// have to be faulted in again page by page. A result that can be read at random and outlives
// its reading (the server's) is not copied at all: it is the source of the cells until a row
// is written back.
#include "platform/db/ColumnTypes.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace db {

// Rows read in place.
class CellSource {
public:
    virtual ~CellSource() = default;
    virtual long Rows() const = 0;
    virtual SqlValue At(long row, int column) const = 0; // texts live as long as the source
    // The cell as the column's type wants it (ReadValue of At).
    virtual Variant ValueAt(long row, int column, const ColumnInfo& info) const = 0;
};

class CellStore {
public:
    explicit CellStore(int columns = 0);
    CellStore(int columns, std::shared_ptr<const CellSource> source);
    ~CellStore();
    CellStore(CellStore&& other) noexcept;
    CellStore& operator=(CellStore&& other) noexcept;
    CellStore(const CellStore&) = delete;
    CellStore& operator=(const CellStore&) = delete;

    int Columns() const { return columns_; }
    long Rows() const { return source_ ? source_->Rows() : rows_; }

    // One row as SQLite gave it: valueOf(column) gives each cell's SqlValue, in column order;
    // its texts are copied.
    template <class Read> void AppendRow(Read valueOf);
    void AppendRow(const std::vector<Variant>& row);
    void ReplaceRow(long row, const std::vector<Variant>& values);
    void EraseRow(long row);

    Variant Value(long row, int column, const ColumnInfo& info) const {
        if (source_)
            return source_->ValueAt(row, column, info);
        return ValueOf(RowCells(row)[column], info);
    }

private:
    static constexpr int kVariant = 0xFF; // storage of a cell that holds a Variant

    struct Cell {
        std::uint8_t storage;
        std::uint32_t bytes;
        union {
            sqlite3_int64 integer;
            double real;
            const char* text;
            std::uint64_t index; // of a Variant
        };
    };

    static Cell CellOf(const SqlValue& value); // texts as they are, not kept
    Cell* RowCells(long row) const {
        return pages_[size_t(row) >> rowShift_] + (size_t(row) & rowMask_) * size_t(columns_);
    }
    Cell* NextRow(); // the cells of the row after the last (counted once filled)
    Cell OwnVariant(const Variant& v);
    const char* Keep(const char* text, int bytes);
    void TakeOverSource(); // before a row is written: the source's rows become cells
    Variant ValueOf(const Cell& cell, const ColumnInfo& info) const;
    void Release() noexcept;

    int columns_;
    long rows_ = 0;
    unsigned rowShift_ = 0; // a page holds 2^rowShift_ rows
    size_t rowMask_ = 0;
    bool pooledPages_ = true; // the rows' pages are of the shared page size
    std::vector<Cell*> pages_;
    std::vector<char*> textPages_;
    size_t textUsed_ = 0; // in the last text page
    std::vector<std::unique_ptr<char[]>> large_;
    std::deque<Variant> variants_;
    std::shared_ptr<const CellSource> source_; // the rows, while none is written back
    std::shared_ptr<const CellSource> held_;   // a former source whose texts cells point into
};

inline CellStore::Cell CellStore::CellOf(const SqlValue& value) {
    Cell cell;
    cell.storage = std::uint8_t(value.storage);
    cell.bytes = 0;
    switch (value.storage) {
    case SQLITE_INTEGER:
        cell.integer = value.integer;
        break;
    case SQLITE_FLOAT:
        cell.real = value.real;
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        cell.text = value.text;
        cell.bytes = std::uint32_t(value.bytes);
        break;
    default:
        cell.integer = 0;
        break;
    }
    return cell;
}

template <class Read> void CellStore::AppendRow(Read valueOf) {
    if (source_)
        TakeOverSource();
    Cell* cells = NextRow();
    for (int i = 0; i < columns_; ++i) {
        const SqlValue v = valueOf(i);
        Cell& cell = cells[i];
        cell = CellOf(v);
        if (v.storage == SQLITE_TEXT || v.storage == SQLITE_BLOB)
            cell.text = Keep(v.text, v.bytes);
    }
    ++rows_;
}

} // namespace db
