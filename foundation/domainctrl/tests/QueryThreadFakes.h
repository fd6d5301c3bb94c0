#pragma once
// Stand-ins for the parts of the query thread: a clock whose sleeps advance time and run
// what a test scheduled for that moment, an executor with scripted results, and a poster
// whose jobs run when the test drains them.
#include "foundation/domainctrl/QueryThread.h"

#include "platform/db/ComError.h"

#include <QHash>
#include <QStringList>
#include <map>
#include <mutex>

namespace ztctrl::testing {

class FakeClock : public QueryClock {
public:
    explicit FakeClock(std::uint32_t start = 1000) : m_now(start) {}
    std::uint32_t TickCount() override { return m_now; }
    void Sleep(int milliseconds) override {
        const std::uint32_t until = m_now + static_cast<std::uint32_t>(milliseconds);
        while (m_now != until) {
            ++m_now;
            auto due = m_actions.equal_range(m_now);
            std::vector<std::function<void()>> run;
            for (auto it = due.first; it != due.second; ++it)
                run.push_back(it->second);
            m_actions.erase(due.first, due.second);
            for (auto& action : run)
                action();
        }
    }
    // Runs `action` once the clock reaches `tick`.
    void At(std::uint32_t tick, std::function<void()> action) {
        m_actions.emplace(tick, std::move(action));
    }
    std::uint32_t Now() const { return m_now; }

private:
    std::uint32_t m_now;
    std::multimap<std::uint32_t, std::function<void()>> m_actions;
};

struct Row {
    QHash<QString, db::Variant> values;
};

class FakeExecutor : public QueryExecutor {
public:
    // Shared with the test, which keeps looking at it after the thread has made it its own.
    struct Script {
        QHash<QString, std::vector<Row>> results;                   // by SQL text
        std::function<std::vector<Row>(const QString& sql)> answer; // for SQL not in results
        QString failOpenConnection;                                 // description of a failed open
        QString failQuery;                                          // SQL whose open fails
        std::function<void(const QString& sql)> onOpenQuery;
        std::function<void(const QString& sql)> onFirstRead;
        QStringList opened; // SQL of every query opened, in order
        std::vector<std::uint32_t> openedAt;
        QStringList connectStrings; // every connection opened
        int closes = 0;
        bool released = false;
        std::shared_ptr<QueryClock> clock;
    };

    explicit FakeExecutor(std::shared_ptr<Script> script) : m_s(std::move(script)) {}
    void OpenConnection(const QString& connect) override {
        if (!m_s->failOpenConnection.isEmpty())
            throw db::ComError(db::E_FAIL, m_s->failOpenConnection);
        m_s->connectStrings << connect;
    }
    void OpenQuery(const QString& sql) override {
        m_s->opened << sql;
        m_s->openedAt.push_back(m_s->clock ? m_s->clock->TickCount() : 0);
        if (sql == m_s->failQuery)
            throw db::ComError(db::DB_E_ERRORSINCOMMAND, QStringLiteral("语法错误。"));
        m_sql = sql;
        m_rows =
            m_s->results.contains(sql) || !m_s->answer ? m_s->results.value(sql) : m_s->answer(sql);
        m_row = 0;
        m_read = false;
        if (m_s->onOpenQuery)
            m_s->onOpenQuery(sql);
    }
    bool AtEnd() override { return m_row >= m_rows.size(); }
    db::Variant Value(const QString& field) override {
        if (!m_read && m_s->onFirstRead) {
            m_read = true;
            m_s->onFirstRead(m_sql);
        }
        return m_rows.at(m_row).values.value(field, db::Variant::Null());
    }
    void MoveNext() override { ++m_row; }
    void CloseQuery() override { ++m_s->closes; }
    void Release() noexcept override { m_s->released = true; }

private:
    std::shared_ptr<Script> m_s;
    QString m_sql;
    std::vector<Row> m_rows;
    std::size_t m_row = 0;
    bool m_read = false;
};

class QueuePoster : public QueryPoster {
public:
    void Post(std::function<void()> job) override {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    // Runs what has been posted, in order; returns how many jobs ran.
    int Drain() {
        std::vector<std::function<void()>> jobs;
        {
            std::lock_guard lock(m_mutex);
            jobs.swap(m_jobs);
        }
        for (auto& job : jobs)
            job();
        return static_cast<int>(jobs.size());
    }
    // Drops the posted jobs unrun (their receivers' loop is gone).
    void Discard() {
        std::lock_guard lock(m_mutex);
        m_jobs.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_jobs;
};

// A receiver that keeps every result it got.
struct ResultLog : QueryResultReceiver {
    std::vector<QueryValues> results;
    void OnQueryResult(const QueryValues& values) override { results.push_back(values); }
};

inline Row PersonRow(int id, const char* code, const char* name) {
    Row r;
    r.values.insert(QStringLiteral("nID"), db::Variant(id));
    r.values.insert(QStringLiteral("sCode"), db::Variant(code));
    r.values.insert(QStringLiteral("sName"), name ? db::Variant(name) : db::Variant::Null());
    return r;
}

} // namespace ztctrl::testing
