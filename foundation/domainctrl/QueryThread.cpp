/*
 * Runs queries on a worker thread and posts their values back as jobs for the UI thread. Query
 * overwrites the single pending request under m_mutex; the worker takes it once it has aged
 * enough, opens it, and reads it only if no newer one has come in. Prepare must precede RunWorker,
 * as it makes the executor and resets the flags, and Free joins the worker before anything it uses
 * is replaced. The receiver table and the spent lists are held by shared pointers, so a posted job
 * can outlive the thread object.
 */
#include "foundation/domainctrl/QueryThread.h"

#include "platform/MessageBox.h"
#include "platform/db/ComError.h"

namespace ztctrl {

QueryThread::QueryThread(ExecutorFactory factory, std::shared_ptr<QueryClock> clock,
                         std::shared_ptr<QueryPoster> poster)
    : m_factory(std::move(factory)), m_clock(std::move(clock)), m_poster(std::move(poster)) {}

QueryThread::~QueryThread() {
    Free();
}

QueryThread& QueryThread::Process() {
    // Never destroyed: a process that ends without FreeConnect (a fatal error) must not wait
    // for the worker in a static destructor.
    static QueryThread* process = new QueryThread(
        [] { return MakeDbQueryExecutor(); }, MakeSteadyQueryClock(), MakeEventLoopQueryPoster());
    return *process;
}

void QueryThread::SetParts(ExecutorFactory factory, std::shared_ptr<QueryClock> clock,
                           std::shared_ptr<QueryPoster> poster) {
    // The worker uses these parts without a lock, so it has to be gone before they change.
    Free();
    m_factory = std::move(factory);
    m_clock = std::move(clock);
    m_poster = std::move(poster);
}

void QueryThread::Prepare() {
    Free();
    {
        std::lock_guard lock(m_mutex);
        m_pRequest.reset();
    }
    // An empty factory leaves this null; RunWorker then reports the failure as a connection error.
    // m_strConnect is left alone, so Connect may come before or after.
    m_executor = m_factory ? m_factory() : nullptr;
    // Both flags are set before the worker exists, so a stop asked for at once is never lost
    // and a finished flag left from an earlier run never ends the wait early.
    m_bStopThread.store(false);
    m_bThreadFinished.store(false);
}

void QueryThread::Create() {
    Prepare();
    m_thread = std::thread([this] { RunWorker(); });
}

bool QueryThread::Connect(const QString& connectString) {
    std::lock_guard lock(m_mutex);
    m_strConnect = connectString;
    return true;
}

void QueryThread::Free() {
    if (!m_thread.joinable())
        return;
    // The worker sees the flag only between polls, so the join can last through the start pause or
    // a query in progress.
    m_bStopThread.store(true);
    m_thread.join();
}

void QueryThread::Query(const QString& sql, const QStringList& fields, std::uint64_t receiver,
                        std::size_t maxRecords) {
    const std::uint32_t tick = m_clock->TickCount();
    std::lock_guard lock(m_mutex);
    if (!m_pRequest)
        m_pRequest = std::make_unique<Request>();
    // Every field is overwritten, so a reused slot keeps nothing of the older request, and the new
    // tick restarts the quiet period.
    m_pRequest->strSQL = sql;
    m_pRequest->fields = fields;
    m_pRequest->dwTick = tick;
    m_pRequest->receiver = receiver;
    m_pRequest->maxRecords = maxRecords;
}

std::uint64_t QueryThread::Register(QueryResultReceiver* receiver) {
    // Numbers are not reused, so a late result for an edit that is gone cannot reach a newer one.
    const std::uint64_t id = m_receivers->next++;
    m_receivers->live[id] = receiver;
    return id;
}

void QueryThread::Unregister(std::uint64_t id) {
    m_receivers->live.erase(id);
}

QueryThread::Wait QueryThread::WaitForConnectString(QString& connect) {
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (!m_strConnect.isEmpty()) {
                connect = m_strConnect;
                return Wait::Got;
            }
        }
        if (m_bStopThread.load())
            return Wait::Stop;
        m_clock->Sleep(kPollMs);
    }
}

QueryThread::Wait QueryThread::WaitForRequest(std::unique_ptr<Request>& taken) {
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            // Unsigned: the difference stays right when the tick count wraps around.
            if (m_pRequest && std::uint32_t(m_clock->TickCount() - m_pRequest->dwTick) > kQuietMs) {
                taken = std::move(m_pRequest);
                return Wait::Got;
            }
        }
        if (m_bStopThread.load())
            return Wait::Stop;
        // Idle polls also free the lists that the UI thread has finished with.
        FreeSpent();
        m_clock->Sleep(kPollMs);
    }
}

void QueryThread::Deliver(std::uint64_t receiver, QueryValues&& values) {
    // Shared because std::function needs a copyable job, and the values should not be copied with
    // it.
    auto result = std::make_shared<QueryValues>(std::move(values));
    m_poster->Post([receivers = m_receivers, spent = m_spent, receiver, result]() mutable {
        // Looked up when the job runs, on the UI thread, so an edit unregistered in the meantime
        // is skipped.
        auto it = receivers->live.find(receiver);
        if (it != receivers->live.end())
            it->second->OnQueryResult(*result);
        std::lock_guard lock(spent->mutex);
        spent->lists.push_back(std::move(result));
    });
}

void QueryThread::FreeSpent() {
    std::vector<std::shared_ptr<QueryValues>> lists;
    {
        std::lock_guard lock(m_spent->mutex);
        // The swap keeps the lock short; the values are destroyed when the function returns, after
        // the lock is released.
        lists.swap(m_spent->lists);
    }
}

void QueryThread::ServeRequests() {
    std::unique_ptr<Request> held;
    for (;;) {
        held.reset();
        FreeSpent();
        if (WaitForRequest(held) == Wait::Stop)
            return;
        m_executor->OpenQuery(held->strSQL);
        {
            std::lock_guard lock(m_mutex);
            // A newer request arrived while this one was opening. The loop goes back to wait until
            // that one has been quiet long enough.
            if (m_pRequest) {
                m_executor->CloseQuery();
                continue;
            }
        }
        QueryValues values;
        const QString nID = QStringLiteral("nID");
        // The limit is tested first. Two fields and three records give nine values, each record
        // led by its nID.
        for (std::size_t records = 0; records < held->maxRecords && !m_executor->AtEnd();
             ++records) {
            values.push_back(m_executor->Value(nID));
            for (const QString& field : held->fields)
                values.push_back(m_executor->Value(field));
            m_executor->MoveNext();
        }
        m_executor->CloseQuery();
        Deliver(held->receiver, std::move(values));
    }
}

void QueryThread::RunWorker() {
    m_clock->Sleep(kStartPauseMs);
    QString connect;
    if (WaitForConnectString(connect) == Wait::Got) {
        bool connected = false;
        try {
            if (!m_executor)
                throw db::ComError(db::E_POINTER);
            m_executor->OpenConnection(connect);
            connected = true;
        } catch (const db::ComError& e) {
            const QString text =
                QStringLiteral("连接数据库失败!\r\n错误信息:%1").arg(e.Description());
            m_poster->Post([text] {
                platform::MessageBox(nullptr, text, QString(), platform::MsgIcon::Stop);
            });
        }
        if (connected) {
            {
                std::lock_guard lock(m_mutex);
                // Cleared only after a successful connection, so a later worker waits for a new
                // string.
                m_strConnect.clear();
            }
            try {
                ServeRequests();
            } catch (const db::ComError& e) {
                const QString text = DatabaseErrorText(e);
                m_poster->Post([text] { platform::FatalMessage(text); });
            }
        }
    }
    // Reached after a stop and after either error, so the connection is released on this thread
    // before the finished flag is set.
    if (m_executor)
        m_executor->Release();
    FreeSpent();
    m_bThreadFinished.store(true);
}

} // namespace ztctrl
