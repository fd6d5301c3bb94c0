#pragma once
// Another desk working on the same data-set file: a second process (forked, using SQLite
// alone) that takes the file's write lock, makes its own change inside and keeps the lock
// until the test tells it to commit or roll back. Tests of what this desk does meanwhile.
// On a server data set (a connection string in place of the path) the process opens the
// catalog through the data layer and holds the catalog's write lock the same way; the
// connection string reaches it through its standard input, never its command line.
#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace testing_support {

class OtherDesk {
public:
    // Starts the process; it returns once the other desk holds the lock and has run sql
    // (SQLite text, the data layer's on a server; may be empty). Holding() is false when it
    // could not.
    explicit OtherDesk(const QString& path, const QByteArray& sql = QByteArray());
    ~OtherDesk(); // rolls back, if still holding, and waits for the process
    OtherDesk(const OtherDesk&) = delete;
    OtherDesk& operator=(const OtherDesk&) = delete;

    bool Holding() const { return m_holding; }
    // Ends the other desk's transaction and waits for its process; true when it succeeded.
    bool Commit();
    bool Rollback();

private:
    bool Finish(char command);

    pid_t m_pid = -1;
    int m_toChild = -1;
    int m_fromChild = -1;
    bool m_holding = false;
};

// The other desk's side, run by the test executable's main before anything else: -1 when the
// arguments are not its own, else the process's exit code.
int RunOtherDeskProcess(int argc, char** argv);

} // namespace testing_support
