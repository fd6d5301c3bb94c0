#pragma once
// The rows of a static recordset as SQLite gave them: numbers in place, texts as UTF-8 bytes
// in an arena. A value becomes a Variant only when it is read, so that opening a large result
// costs little more than stepping through it. Rows written back hold Variants of their own.
// Storage grows in blocks that never move (no copying as it grows, and freed blocks are
// reused by the next result). A result that can be read at random and outlives its reading
// (the server's) is not copied at all: it is the source of the cells until a row is written
// back.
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
};

class CellStore {
public:
    explicit CellStore(int columns = 0) : columns_(columns) {}
    CellStore(int columns, std::shared_ptr<const CellSource> source)
        : columns_(columns), source_(std::move(source)) {}

    int Columns() const { return columns_; }
    long Rows() const {
        if (source_)
            return source_->Rows();
        return columns_ ? long(cells_.size() / size_t(columns_)) : 0;
    }

    void Append(const SqlValue& value); // one cell of the row being read, in column order
    void AppendRow(const std::vector<Variant>& row);
    void ReplaceRow(long row, const std::vector<Variant>& values);
    void EraseRow(long row);

    Variant Value(long row, int column, const ColumnInfo& info) const;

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
    Cell OwnVariant(const Variant& v);
    const char* Keep(const char* text, int bytes);
    void TakeOverSource(); // before a row is written: the source's rows become cells
    Variant ValueOf(const Cell& cell, const ColumnInfo& info) const;

    int columns_;
    std::deque<Cell> cells_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<std::unique_ptr<char[]>> large_;
    size_t blockUsed_ = 0;
    std::deque<Variant> variants_;
    std::shared_ptr<const CellSource> source_; // the rows, while none is written back
    std::shared_ptr<const CellSource> held_;   // a former source whose texts cells point into
};

} // namespace db
