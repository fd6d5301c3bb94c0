#include "foundation/domainctrl/QueryThreadParts.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QObject>
#include <chrono>
#include <thread>

namespace ztctrl {
namespace {

class DbQueryExecutor : public QueryExecutor {
public:
    // Both objects are made on the thread that prepares the worker, then used by it alone.
    DbQueryExecutor() {
        m_connection.CreateInstance();
        m_recordset.CreateInstance();
    }
    void OpenConnection(const QString& connectString) override {
        m_connection->Open(connectString, QString(), QString(), 0);
    }
    void OpenQuery(const QString& sql) override {
        m_recordset->Open(sql, m_connection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        m_columns.clear();
    }
    bool AtEnd() override { return m_recordset->IsEOF(); }
    // Every record asks for the same few names: each is looked up once per query.
    db::Variant Value(const QString& field) override {
        auto it = m_columns.constFind(field);
        if (it == m_columns.constEnd())
            it = m_columns.insert(field, IndexOf(field));
        return m_recordset->GetCollect(*it);
    }
    void MoveNext() override { m_recordset->MoveNext(); }
    void CloseQuery() override { m_recordset->Close(); }
    void Release() noexcept override {
        m_recordset.Release();
        m_connection.Release();
    }

private:
    // The column's index; a name the result lacks raises the recordset's own error.
    int IndexOf(const QString& field) const {
        const db::FieldsPtr fields = m_recordset->GetFields();
        for (int i = 0; i < fields->GetCount(); ++i)
            if (fields->GetItem(i)->GetName().compare(field, Qt::CaseInsensitive) == 0)
                return i;
        m_recordset->GetCollect(field);
        return -1;
    }

    db::ConnectionPtr m_connection;
    db::RecordsetPtr m_recordset;
    QHash<QString, int> m_columns;
};

class SteadyQueryClock : public QueryClock {
public:
    std::uint32_t TickCount() override {
        using namespace std::chrono;
        return static_cast<std::uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void Sleep(int milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

// Posts into the event loop of the thread that made it. Qt drops what is posted to an object
// that has been deleted, destroying the job with what it holds.
class EventLoopQueryPoster : public QueryPoster {
public:
    EventLoopQueryPoster() : m_context(new QObject) {}
    ~EventLoopQueryPoster() override { delete m_context; }
    void Post(std::function<void()> job) override {
        QMetaObject::invokeMethod(m_context, std::move(job), Qt::QueuedConnection);
    }

private:
    QObject* m_context;
};

} // namespace

QString DatabaseErrorText(const db::ComError& error) {
    return QStringLiteral("%1\r\n\r\n%2").arg(error.ErrorMessage(), error.Description());
}

std::unique_ptr<QueryExecutor> MakeDbQueryExecutor() {
    return std::make_unique<DbQueryExecutor>();
}

std::shared_ptr<QueryClock> MakeSteadyQueryClock() {
    return std::make_shared<SteadyQueryClock>();
}

std::shared_ptr<QueryPoster> MakeEventLoopQueryPoster() {
    return std::make_shared<EventLoopQueryPoster>();
}

} // namespace ztctrl
