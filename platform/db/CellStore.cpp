#include "platform/db/CellStore.h"

#include <cstring>

namespace db {

namespace {
constexpr size_t kBlockBytes = 64 * 1024;
}

const char* CellStore::Keep(const char* text, int bytes) {
    const size_t n = size_t(bytes);
    if (n > kBlockBytes / 4) { // a long text gets a block of its own
        large_.push_back(std::make_unique<char[]>(n));
        std::memcpy(large_.back().get(), text, n);
        return large_.back().get();
    }
    if (blocks_.empty() || blockUsed_ + n > kBlockBytes) {
        blocks_.push_back(std::make_unique<char[]>(kBlockBytes));
        blockUsed_ = 0;
    }
    char* at = blocks_.back().get() + blockUsed_;
    std::memcpy(at, text, n);
    blockUsed_ += n;
    return at;
}

void CellStore::Append(const SqlValue& value) {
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
        cell.text = Keep(value.text, value.bytes);
        cell.bytes = std::uint32_t(value.bytes);
        break;
    default:
        cell.integer = 0;
        break;
    }
    cells_.push_back(cell);
}

CellStore::Cell CellStore::OwnVariant(const Variant& v) {
    Cell cell;
    cell.storage = kVariant;
    cell.bytes = 0;
    cell.index = variants_.size();
    variants_.push_back(v);
    return cell;
}

void CellStore::AppendRow(const std::vector<Variant>& row) {
    for (const Variant& v : row)
        cells_.push_back(OwnVariant(v));
}

void CellStore::ReplaceRow(long row, const std::vector<Variant>& values) {
    for (int c = 0; c < columns_; ++c)
        cells_[size_t(row) * size_t(columns_) + size_t(c)] = OwnVariant(values[size_t(c)]);
}

void CellStore::EraseRow(long row) {
    const auto first = cells_.begin() + row * columns_;
    cells_.erase(first, first + columns_);
}

Variant CellStore::Value(long row, int column, const ColumnInfo& info) const {
    const Cell& cell = cells_[size_t(row) * size_t(columns_) + size_t(column)];
    if (cell.storage == kVariant)
        return variants_[cell.index];
    if (cell.storage == SQLITE_TEXT && (info.type == adVarWChar || info.type == adLongVarWChar))
        return Variant(QString::fromUtf8(cell.text, cell.bytes)); // the common case, first
    SqlValue v;
    v.storage = cell.storage;
    switch (cell.storage) {
    case SQLITE_INTEGER:
        v.integer = cell.integer;
        break;
    case SQLITE_FLOAT:
        v.real = cell.real;
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        v.text = cell.text;
        v.bytes = int(cell.bytes);
        break;
    default:
        break;
    }
    return ReadValue(v, info);
}

} // namespace db
