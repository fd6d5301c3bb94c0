#pragma once
// The one background thread of the process on which the search queries of every lookup edit
// run, so that typing never waits for the database. Requests pass through one pending slot: a
// newer request from any edit replaces the pending one, a query runs only once requests have
// been quiet for more than 50 ms, and a query overtaken while it opens is dropped unread.
// Results go back to the UI thread, to the edit that asked, if that edit still exists.
#include "foundation/domainctrl/QueryThreadParts.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace ztctrl {

// An edit that receives results; registered on the UI thread. The values are the receiver's to
// read during the call; the thread frees them afterwards, off the UI thread.
class QueryResultReceiver {
public:
    virtual ~QueryResultReceiver() = default;
    virtual void OnQueryResult(const QueryValues& values) = 0;
};

class QueryThread {
public:
    using ExecutorFactory = std::function<std::unique_ptr<QueryExecutor>()>;
    static constexpr int kStartPauseMs = 500;
    static constexpr int kPollMs = 10;
    static constexpr std::uint32_t kQuietMs = 50;

    // Made on the UI thread; results and messages are posted through `poster`.
    QueryThread(ExecutorFactory factory, std::shared_ptr<QueryClock> clock,
                std::shared_ptr<QueryPoster> poster);
    ~QueryThread();
    QueryThread(const QueryThread&) = delete;
    QueryThread& operator=(const QueryThread&) = delete;

    // The process's thread, with the real parts; made by the first call (on the UI thread).
    static QueryThread& Process();

    // Stops a running worker, drops a stale pending request, makes a new executor, then starts
    // the worker.
    void Create();
    // Create without the start: tests then run the worker body themselves with RunWorker.
    void Prepare();
    // Hands over the string the worker opens its own connection with.
    bool Connect(const QString& connectString);
    // Asks the worker to stop and waits until it has let go of its connection. Returns at once
    // when no worker was started.
    void Free();
    void RequestStop() { m_bStopThread.store(true); }
    bool IsFinished() const { return m_bThreadFinished.load(); }

    // UI thread: puts a request into the slot, replacing a pending one of any edit. The result
    // holds the first maxRecords records at most; the records after them are never read.
    void Query(const QString& sql, const QStringList& fields, std::uint64_t receiver,
               std::size_t maxRecords = kAllRecords);
    static constexpr std::size_t kAllRecords = std::size_t(-1);

    // UI thread: an edit that may receive results; 0 is never given out.
    std::uint64_t Register(QueryResultReceiver* receiver);
    void Unregister(std::uint64_t id);

    // The worker body.
    void RunWorker();

    // The parts, replaced only while no worker runs (tests).
    void SetParts(ExecutorFactory factory, std::shared_ptr<QueryClock> clock,
                  std::shared_ptr<QueryPoster> poster);

private:
    struct Request {
        QString strSQL;
        QStringList fields;
        std::uint32_t dwTick = 0;
        std::uint64_t receiver = 0;
        std::size_t maxRecords = kAllRecords;
    };
    enum class Wait { Got, Stop };
    Wait WaitForConnectString(QString& connect);
    Wait WaitForRequest(std::unique_ptr<Request>& taken);
    void ServeRequests();
    void Deliver(std::uint64_t receiver, QueryValues&& values);

    ExecutorFactory m_factory;
    std::shared_ptr<QueryClock> m_clock;
    std::shared_ptr<QueryPoster> m_poster;
    std::unique_ptr<QueryExecutor> m_executor; // the worker's alone once it runs

    std::mutex m_mutex; // guards m_pRequest and m_strConnect
    std::unique_ptr<Request> m_pRequest;
    QString m_strConnect;
    std::atomic<bool> m_bStopThread{false};
    std::atomic<bool> m_bThreadFinished{false};
    std::thread m_thread;

    // UI thread only; shared with the posted deliveries, which may run after this is gone.
    struct Receivers {
        std::unordered_map<std::uint64_t, QueryResultReceiver*> live;
        std::uint64_t next = 1;
    };
    std::shared_ptr<Receivers> m_receivers = std::make_shared<Receivers>();

    // Results that have been read, handed back so that the worker frees them: a large result
    // would otherwise hold up the UI thread while it goes.
    struct Spent {
        std::mutex mutex;
        std::vector<std::shared_ptr<QueryValues>> lists;
    };
    std::shared_ptr<Spent> m_spent = std::make_shared<Spent>();
    void FreeSpent();
};

} // namespace ztctrl
