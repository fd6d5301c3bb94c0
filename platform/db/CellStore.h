#pragma once
// The rows of a static recordset as SQLite gave them: numbers in place, texts as UTF-8 bytes
// in an arena. A value becomes a Variant only when it is read, so that opening a large result
// costs little more than stepping through it. Rows written back hold Variants of their own.
// Storage grows in blocks that never move (no copying as it grows, and freed blocks are
// reused by the next result).
#include "platform/db/ColumnTypes.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace db {

class CellStore {
public:
    explicit CellStore(int columns = 0) : columns_(columns) {}

    int Columns() const { return columns_; }
    long Rows() const { return columns_ ? long(cells_.size() / size_t(columns_)) : 0; }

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

    Cell OwnVariant(const Variant& v);
    const char* Keep(const char* text, int bytes);

    int columns_;
    std::deque<Cell> cells_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<std::unique_ptr<char[]>> large_;
    size_t blockUsed_ = 0;
    std::deque<Variant> variants_;
};

} // namespace db
