#pragma once
// Several desks writing on one data set at the same moment, each a process of its own: the
// test executable started again, opening the data set by its connection string (which comes
// through a pipe: it holds the password), waiting at a start line until every desk is ready,
// then running one write the test file registered by name, and sending its result back.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace testing_support {

// A write a desk runs on its own connection with the argument the test gave it; the text it
// returns goes back to the test.
using DeskWrite = std::function<QString(db::ConnectionPtr& connection, const QString& argument)>;

// Registers a write under a name; called while the test file's statics are made, so that the
// desk processes (the same executable) know it too. Returns true.
bool RegisterDeskWrite(const char* name, DeskWrite write);

// What a desk gives back when its write waited for the write lock longer than the busy
// timeout (the busy refusal of the data layer).
inline const QString kDeskBusy = QStringLiteral("busy");

// Starts one desk per argument, lets them all run the write at once and returns their
// results in the order of the arguments: the write's text, kDeskBusy, "database error: …" for
// any other database error, or "desk failed: …" when a desk could not open the data set,
// crashed, did not answer in time or did not end cleanly. The desks wait for the write lock
// as long as this process's busy timeout says.
std::vector<QString> RaceDesks(const QString& connectionString, const char* write,
                               const QStringList& arguments);

// The desk's side, run by the test executable's main before anything else: -1 when the
// arguments are not its own, else the process's exit code.
int RunRacingDeskProcess(int argc, char** argv);

} // namespace testing_support
