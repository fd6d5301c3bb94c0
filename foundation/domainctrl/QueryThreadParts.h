#pragma once
// What the query thread works through, so that tests can stand in for each part: the
// executor (the worker's own connection and recordset), the clock it debounces with, and the
// poster that hands work to the UI thread without waiting for it.
#include "platform/db/ComError.h"
#include "platform/db/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ztctrl {

// For each record: the value of "nID", then the value of each requested field, in order.
using QueryValues = std::vector<db::Variant>;

// Used by the worker alone once it has been made. Every operation may throw db::ComError.
class QueryExecutor {
public:
    virtual ~QueryExecutor() = default;
    virtual void OpenConnection(const QString& connectString) = 0;
    // Opens the worker's recordset on its connection (static cursor, optimistic lock, text).
    virtual void OpenQuery(const QString& sql) = 0;
    virtual bool AtEnd() = 0;
    virtual db::Variant Value(const QString& field) = 0;
    virtual void MoveNext() = 0;
    virtual void CloseQuery() = 0;
    // Lets go of the recordset and the connection (closing them); never throws.
    virtual void Release() noexcept = 0;
};

// Millisecond ticks that wrap at 2^32, and the worker's sleep. Called from both threads.
class QueryClock {
public:
    virtual ~QueryClock() = default;
    virtual std::uint32_t TickCount() = 0;
    virtual void Sleep(int milliseconds) = 0;
};

// Runs a job later on the UI thread; never waits for it. A job that never runs is destroyed
// all the same (with what it holds).
class QueryPoster {
public:
    virtual ~QueryPoster() = default;
    virtual void Post(std::function<void()> job) = 0;
};

// "%s\r\n\r\n%s": the system's text for the error's code, then the provider's description; what
// every database error shows before the process ends.
QString DatabaseErrorText(const db::ComError& error);

// The real parts: the data layer, the system's steady clock, the Qt event loop of the thread
// that makes the poster.
std::unique_ptr<QueryExecutor> MakeDbQueryExecutor();
std::shared_ptr<QueryClock> MakeSteadyQueryClock();
std::shared_ptr<QueryPoster> MakeEventLoopQueryPoster();

} // namespace ztctrl
