#pragma once
// A prepared SQLite statement that finalizes itself, or, when it came from a connection's
// statement cache, goes back to it reset and without its bindings.
#include <memory>
#include <sqlite3.h>
#include <utility>

namespace db {

struct StatementSlot;

class SqliteStatement {
public:
    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    SqliteStatement(sqlite3_stmt* stmt, std::shared_ptr<StatementSlot> slot)
        : stmt_(stmt), slot_(std::move(slot)) {}
    SqliteStatement(SqliteStatement&& other) noexcept
        : stmt_(std::exchange(other.stmt_, nullptr)), slot_(std::move(other.slot_)) {}
    SqliteStatement& operator=(SqliteStatement&& other) noexcept {
        std::swap(stmt_, other.stmt_);
        std::swap(slot_, other.slot_);
        return *this;
    }
    ~SqliteStatement() { Release(); }

    sqlite3_stmt* get() const { return stmt_; }
    // Whether the statement belongs to a cache (and outlives this handle).
    bool Cached() const { return bool(slot_); }
    // The cache's slot of the statement; null when uncached.
    const std::shared_ptr<StatementSlot>& Slot() const { return slot_; }
    // Gives up an uncached statement without finalizing it.
    sqlite3_stmt* Detach() { return slot_ ? nullptr : std::exchange(stmt_, nullptr); }

private:
    void Release() noexcept;

    sqlite3_stmt* stmt_ = nullptr;
    std::shared_ptr<StatementSlot> slot_;
};

} // namespace db
