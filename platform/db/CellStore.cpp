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

CellStore::Cell CellStore::CellOf(const SqlValue& value) {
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

void CellStore::Append(const SqlValue& value) {
    TakeOverSource();
    Cell cell = CellOf(value);
    if (value.storage == SQLITE_TEXT || value.storage == SQLITE_BLOB)
        cell.text = Keep(value.text, value.bytes);
    cells_.push_back(cell);
}

void CellStore::TakeOverSource() {
    if (!source_)
        return;
    const long rows = source_->Rows();
    for (long row = 0; row < rows; ++row)
        for (int column = 0; column < columns_; ++column)
            cells_.push_back(CellOf(source_->At(row, column)));
    held_ = std::move(source_);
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
    TakeOverSource();
    for (const Variant& v : row)
        cells_.push_back(OwnVariant(v));
}

void CellStore::ReplaceRow(long row, const std::vector<Variant>& values) {
    TakeOverSource();
    for (int c = 0; c < columns_; ++c)
        cells_[size_t(row) * size_t(columns_) + size_t(c)] = OwnVariant(values[size_t(c)]);
}

void CellStore::EraseRow(long row) {
    TakeOverSource();
    const auto first = cells_.begin() + row * columns_;
    cells_.erase(first, first + columns_);
}

Variant CellStore::Value(long row, int column, const ColumnInfo& info) const {
    if (source_)
        return ValueOf(CellOf(source_->At(row, column)), info);
    return ValueOf(cells_[size_t(row) * size_t(columns_) + size_t(column)], info);
}

Variant CellStore::ValueOf(const Cell& cell, const ColumnInfo& info) const {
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
