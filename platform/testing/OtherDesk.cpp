/*
 * Holds a data set's write lock from a second process until told to let go. The constructor forks
 * and executes the running program again, where RunOtherDeskProcess takes over, begins a
 * transaction and answers one byte, 'y' or 'n'. The child then waits for one command byte, 'c' to
 * commit or another to roll back, and its exit code tells Finish whether that worked.
 */
#include "platform/testing/OtherDesk.h"

#include "platform/db/Db.h"

#include <QCoreApplication>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

constexpr const char* kOtherDeskFlag = "--hostiva-other-desk";
constexpr const char* kServerMark = "--server";

bool IsServer(const QString& dataSet) {
    return dataSet.startsWith(QLatin1String("Provider=SQLOLEDB"), Qt::CaseInsensitive);
}

// The other desk on a server catalog, through the data layer: its first line of input is the
// connection string.
int RunServerDesk(int argc, char** argv, const char* sql) {
    // Read byte by byte, since a larger read could also swallow the command byte that follows the
    // newline.
    std::string connectionString;
    char c = 0;
    while (read(0, &c, 1) == 1 && c != '\n')
        connectionString += c;
    QCoreApplication app(argc, argv);
    db::ConnectionPtr connection = db::CreateConnection();
    char answer = 'n';
    try {
        connection->Open(QString::fromStdString(connectionString));
        connection->BeginTrans();
        if (*sql)
            connection->Execute(QString::fromUtf8(sql));
        answer = 'y';
    } catch (const db::ComError&) {
    }
    if (write(1, &answer, 1) != 1 || answer != 'y')
        return 2;
    // End of input counts as a rollback, so a parent that goes away without a command leaves
    // nothing committed.
    char command = 'r';
    if (read(0, &command, 1) != 1)
        command = 'r';
    try {
        if (command == 'c')
            connection->CommitTrans();
        else
            connection->RollbackTrans();
        connection->Close();
        return 0;
    } catch (const db::ComError&) {
        return 1;
    }
}

} // namespace

int RunOtherDeskProcess(int argc, char** argv) {
    // -1 tells main that these arguments belong to someone else.
    if (argc < 3 || std::strcmp(argv[1], kOtherDeskFlag) != 0)
        return -1;
    if (std::strcmp(argv[2], kServerMark) == 0)
        return RunServerDesk(argc, argv, argc > 3 ? argv[3] : "");
    // Standard input brings the command, standard output takes the answer.
    sqlite3* db = nullptr;
    const char* sql = argc > 3 ? argv[3] : "";
    char answer = 'n';
    // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write
    // and hold nothing when sql is empty. Without the create flag, a missing file fails to open.
    if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
        (*sql == 0 || sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK))
        answer = 'y';
    if (write(1, &answer, 1) != 1 || answer != 'y')
        return 2;
    char command = 'r';
    if (read(0, &command, 1) != 1)
        command = 'r';
    const int rc =
        sqlite3_exec(db, command == 'c' ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_OK ? 0 : 1;
}

OtherDesk::OtherDesk(const QString& path, const QByteArray& sql) {
    int down[2];
    int up[2];
    if (pipe(down) != 0)
        return;
    if (pipe(up) != 0) {
        close(down[0]);
        close(down[1]);
        return;
    }
    const bool server = IsServer(path);
    const QByteArray file = server ? QByteArray(kServerMark) : path.toUtf8();
    // A process of its own from the start (exec), so that nothing of this process's SQLite
    // state is carried into it.
    m_pid = fork();
    if (m_pid == 0) {
        // The pipe ends become standard input and output, which survive the exec; the originals
        // are closed so that the child keeps no write end of its own input open.
        dup2(down[0], 0);
        dup2(up[1], 1);
        close(down[0]);
        close(down[1]);
        close(up[0]);
        close(up[1]);
        execl("/proc/self/exe", "other-desk", kOtherDeskFlag, file.constData(), sql.constData(),
              static_cast<char*>(nullptr));
        // Reached only when execl fails. The parent then reads end of file in place of an answer,
        // and Holding() stays false.
        _exit(127);
    }
    // If the parent kept up[1] open, a child that died early would never show as end of file and
    // the read below would block.
    close(down[0]);
    close(up[1]);
    m_toChild = down[1];
    m_fromChild = up[0];
    if (server) {
        const QByteArray line = path.toUtf8() + '\n';
        if (write(m_toChild, line.constData(), size_t(line.size())) != line.size())
            return;
    }
    char answer = 'n';
    m_holding = m_pid > 0 && read(m_fromChild, &answer, 1) == 1 && answer == 'y';
}

OtherDesk::~OtherDesk() {
    Finish('r');
}

bool OtherDesk::Commit() {
    return Finish('c');
}

bool OtherDesk::Rollback() {
    return Finish('r');
}

bool OtherDesk::Finish(char command) {
    // After the first call m_pid is -1, so the destructor following a Commit() does nothing and
    // leaves the closed descriptors alone.
    if (m_pid <= 0)
        return false;
    if (write(m_toChild, &command, 1) != 1) {
        // The child is gone already; its status still tells how it ended.
    }
    close(m_toChild);
    close(m_fromChild);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    m_holding = false;
    // A child that never got the lock exits with 2, so ending it reports false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace testing_support
