#pragma once
// How the system runs database work. A database error ends the process after its message (a
// broken data set cannot be worked on), with one exception: another user holding the data
// set's write lock for longer than the busy timeout. Then whatever the work began is rolled
// back, the user is told to try again, and the work's "refused" value (false, 0, nothing)
// comes back, so that the editor or page stays as it was, with the user's input.
#include "foundation/core/ComErrorMessage.h"
#include "platform/db/ComError.h"
#include "platform/db/Connection.h"

#include <QString>

class QWidget;

// The text the user reads when another user is writing to the data set.
QString BusyDataSetText();

// The connection's transaction level (0 when it has none or is closed).
int TransactionLevelOf(const db::ConnectionPtr& connection);

// Rolls the connection back to the transaction level it had before the work began, closes
// the shared recordset if the work left it open, and tells the user (over parent) that
// another user is writing to the data set.
void RefuseBusyDataSet(db::ConnectionPtr& connection, int transactionLevelBefore,
                       QWidget* parent = nullptr);

db::ConnectionPtr& SharedConnection();

template <class Work>
auto OrFatalOn(db::ConnectionPtr& connection, Work&& work) -> decltype(work()) {
    const int level = TransactionLevelOf(connection);
    try {
        return work();
    } catch (const db::ComError& e) {
        if (!e.IsBusy())
            FatalComError(e);
        RefuseBusyDataSet(connection, level);
        return decltype(work())();
    }
}

// The same on the shared connection, where the editors and pages work.
template <class Work> auto OrFatal(Work&& work) -> decltype(work()) {
    return OrFatalOn(SharedConnection(), std::forward<Work>(work));
}
