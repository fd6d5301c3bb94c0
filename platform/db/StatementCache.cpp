#include "platform/db/StatementCache.h"

namespace db {

namespace {
constexpr int kTablesCapacity = 256;
constexpr int kSeenCapacity = 4096;
} // namespace

bool SeenBefore(QSet<size_t>& seen, size_t hash) {
    if (seen.contains(hash))
        return true;
    if (seen.size() >= kSeenCapacity)
        seen.clear();
    seen.insert(hash);
    return false;
}

void SqliteStatement::Release() noexcept {
    if (!slot_) {
        sqlite3_finalize(stmt_);
        return;
    }
    if (slot_->live && slot_->stmt == stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        slot_->busy = false;
    } else {
        sqlite3_finalize(stmt_);
    }
    slot_.reset();
    stmt_ = nullptr;
}

StatementCache::~StatementCache() {
    Clear();
}

SqliteStatement StatementCache::Take(const QByteArray& sql) {
    const auto it = slots_.constFind(sql);
    if (it == slots_.constEnd() || it.value()->busy)
        return SqliteStatement();
    StatementSlot& slot = *it.value();
    slot.busy = true;
    slot.lastUse = ++uses_;
    return SqliteStatement(slot.stmt, it.value());
}

SqliteStatement StatementCache::Adopt(const QByteArray& sql, SqliteStatement fresh) {
    if (!fresh.get() || fresh.Cached() || slots_.contains(sql))
        return fresh;
    if (!SeenBefore(seen_, qHash(sql)))
        return fresh;
    if (slots_.size() >= kCapacity)
        EvictOne();
    if (slots_.size() >= kCapacity)
        return fresh;
    auto slot = std::make_shared<StatementSlot>();
    slot->stmt = fresh.Detach();
    slot->busy = true;
    slot->lastUse = ++uses_;
    slots_.insert(sql, slot);
    return SqliteStatement(slot->stmt, slot);
}

void StatementCache::EvictOne() {
    auto oldest = slots_.end();
    for (auto it = slots_.begin(); it != slots_.end(); ++it)
        if (!it.value()->busy &&
            (oldest == slots_.end() || it.value()->lastUse < oldest.value()->lastUse))
            oldest = it;
    if (oldest == slots_.end())
        return;
    sqlite3_finalize(oldest.value()->stmt);
    oldest.value()->stmt = nullptr;
    oldest.value()->live = false;
    slots_.erase(oldest);
}

const TableInfo* StatementCache::TableOf(const QString& table) const {
    const auto it = tables_.constFind(table);
    return it == tables_.constEnd() ? nullptr : &it.value();
}

void StatementCache::KeepTable(const QString& table, TableInfo info) {
    if (tables_.size() >= kTablesCapacity)
        tables_.clear();
    tables_.insert(table, std::move(info));
}

void StatementCache::Clear() {
    for (const std::shared_ptr<StatementSlot>& slot : std::as_const(slots_)) {
        slot->live = false;
        if (!slot->busy) {
            sqlite3_finalize(slot->stmt);
            slot->stmt = nullptr;
        }
    }
    slots_.clear();
    tables_.clear();
    rewritten.Clear();
}

ParameterizedSql ParameterizeByShape(const QString& jetSql, TextMemo<LiteralTemplate>& shapes) {
    std::vector<QuotedLiteral> literals;
    QString shape;
    if (FindQuotedLiterals(jetSql, literals)) {
        shape = LiteralShape(jetSql, literals);
        const LiteralTemplate* shared = shapes.Find(shape);
        if (shared && (shared->none || shared->taken.size() == literals.size()))
            return ApplyLiteralTemplate(*shared, jetSql, literals);
    }
    LiteralTemplate taken;
    ParameterizedSql made = ParameterizeLiterals(jetSql, &taken);
    if (!shape.isNull() && taken.valid)
        shapes.Keep(shape, taken);
    return made;
}

} // namespace db
