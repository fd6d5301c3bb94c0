#include "platform/db/CellStore.h"

#include <cstring>
#include <mutex>
#include <utility>

namespace db {

namespace {

constexpr size_t kPageBytes = 64 * 1024;
// Pages of closed results kept for the next ones: enough for a walk of 100,000 persons.
constexpr size_t kKeptPages = 1024;

// Freed pages wait here for the next result (recordsets of other threads too).
class PagePool {
public:
    PagePool() { free_.reserve(kKeptPages); }
    char* Take() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!free_.empty()) {
                char* page = free_.back();
                free_.pop_back();
                return page;
            }
        }
        return new char[kPageBytes];
    }
    void Give(char* page) noexcept {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (free_.size() < kKeptPages) {
                free_.push_back(page);
                return;
            }
        }
        delete[] page;
    }

private:
    std::mutex mutex_;
    std::vector<char*> free_;
};

// Never destroyed: a recordset held by a static object may close after the pool would be.
PagePool& Pool() {
    static PagePool* pool = new PagePool;
    return *pool;
}

} // namespace

CellStore::CellStore(int columns) : columns_(columns) {
    if (columns_ <= 0)
        return;
    const size_t rowBytes = size_t(columns_) * sizeof(Cell);
    size_t rows = kPageBytes / rowBytes;
    if (rows == 0) {
        pooledPages_ = false; // a page of one row
        rows = 1;
    }
    while ((size_t(1) << (rowShift_ + 1)) <= rows)
        ++rowShift_;
    rowMask_ = (size_t(1) << rowShift_) - 1;
}

CellStore::CellStore(int columns, std::shared_ptr<const CellSource> source) : CellStore(columns) {
    source_ = std::move(source);
}

CellStore::~CellStore() {
    Release();
}

CellStore::CellStore(CellStore&& other) noexcept
    : columns_(other.columns_), rows_(std::exchange(other.rows_, 0)), rowShift_(other.rowShift_),
      rowMask_(other.rowMask_), pooledPages_(other.pooledPages_), pages_(std::move(other.pages_)),
      textPages_(std::move(other.textPages_)), textUsed_(std::exchange(other.textUsed_, 0)),
      large_(std::move(other.large_)), variants_(std::move(other.variants_)),
      source_(std::move(other.source_)), held_(std::move(other.held_)) {
    other.pages_.clear();
    other.textPages_.clear();
}

CellStore& CellStore::operator=(CellStore&& other) noexcept {
    if (this == &other)
        return *this;
    Release();
    columns_ = other.columns_;
    rows_ = std::exchange(other.rows_, 0);
    rowShift_ = other.rowShift_;
    rowMask_ = other.rowMask_;
    pooledPages_ = other.pooledPages_;
    pages_ = std::move(other.pages_);
    other.pages_.clear();
    textPages_ = std::move(other.textPages_);
    other.textPages_.clear();
    textUsed_ = std::exchange(other.textUsed_, 0);
    large_ = std::move(other.large_);
    variants_ = std::move(other.variants_);
    source_ = std::move(other.source_);
    held_ = std::move(other.held_);
    return *this;
}

void CellStore::Release() noexcept {
    for (Cell* page : pages_) {
        if (pooledPages_)
            Pool().Give(reinterpret_cast<char*>(page));
        else
            delete[] reinterpret_cast<char*>(page);
    }
    pages_.clear();
    for (char* page : textPages_)
        Pool().Give(page);
    textPages_.clear();
    textUsed_ = 0;
    rows_ = 0;
    large_.clear();
    variants_.clear();
    source_.reset();
    held_.reset();
}

CellStore::Cell* CellStore::NextRow() {
    const size_t page = size_t(rows_) >> rowShift_;
    if (page == pages_.size()) {
        pages_.reserve(pages_.size() + 1);
        char* bytes = pooledPages_ ? Pool().Take() : new char[size_t(columns_) * sizeof(Cell)];
        pages_.push_back(reinterpret_cast<Cell*>(bytes));
    }
    return RowCells(rows_);
}

const char* CellStore::Keep(const char* text, int bytes) {
    const size_t n = size_t(bytes);
    if (n > kPageBytes / 4) { // a long text gets a block of its own
        large_.push_back(std::make_unique<char[]>(n));
        std::memcpy(large_.back().get(), text, n);
        return large_.back().get();
    }
    if (textPages_.empty() || textUsed_ + n > kPageBytes) {
        textPages_.reserve(textPages_.size() + 1);
        textPages_.push_back(Pool().Take());
        textUsed_ = 0;
    }
    char* at = textPages_.back() + textUsed_;
    std::memcpy(at, text, n);
    textUsed_ += n;
    return at;
}

void CellStore::TakeOverSource() {
    if (!source_)
        return;
    const long rows = source_->Rows();
    for (long row = 0; row < rows; ++row) {
        Cell* cells = NextRow();
        for (int column = 0; column < columns_; ++column)
            cells[column] = CellOf(source_->At(row, column));
        ++rows_;
    }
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
    Cell* cells = NextRow();
    for (int c = 0; c < columns_; ++c)
        cells[c] = OwnVariant(row[size_t(c)]);
    ++rows_;
}

void CellStore::ReplaceRow(long row, const std::vector<Variant>& values) {
    TakeOverSource();
    Cell* cells = RowCells(row);
    for (int c = 0; c < columns_; ++c)
        cells[c] = OwnVariant(values[size_t(c)]);
}

void CellStore::EraseRow(long row) {
    TakeOverSource();
    const size_t rowBytes = size_t(columns_) * sizeof(Cell);
    for (long r = row; r + 1 < rows_; ++r)
        std::memcpy(RowCells(r), RowCells(r + 1), rowBytes);
    --rows_;
}

Variant CellStore::ValueOf(const Cell& cell, const ColumnInfo& info) const {
    if (cell.storage == kVariant)
        return variants_[cell.index];
    if (cell.storage == SQLITE_TEXT && IsTextColumn(info))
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
