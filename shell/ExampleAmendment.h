#pragma once
// The first login to an example data set moves every stay date forward by the same number of
// whole days, so that the latest one becomes today. The System row 'AmendExample' marks a data
// set that still waits; it goes in the same transaction. ExampleData.ini can switch it off.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>

// Runs on the shared connection and recordset. A database error shows its message and ends
// the process with exit code 1, nothing committed.
void AmendExampleData(const QString& exampleIniPath, db::ConnectionPtr& connection,
                      db::RecordsetPtr& recordset, const QDateTime& now);
