/*
 * Lets several processes run the same registered write on one data set at the same moment and
 * collects a text from each. RaceDesks starts one process per argument by executing the running
 * program again, sends each its request, and waits until they report an open connection before
 * releasing them together. RunDesk is the other end of that exchange, so both must send and read
 * in the same order. Failures come back as texts in the result list, not as exceptions.
 */
#include "platform/testing/RacingDesks.h"

#include "platform/db/WriteLock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

constexpr const char* kRacingDeskFlag = "--hostiva-racing-desk";
// The desk's end of its channel to the test, a socket pair (a pipe both ways, which never
// raises SIGPIPE when the other side is gone).
constexpr int kDeskChannel = 3;
// Generous: under the sanitizers a desk takes long to start.
constexpr int kAnswerWaitMs = 60000;

// A desk answers with kReady, or with kFailed followed by a text giving the reason; kGo is the
// only byte that starts its write.
constexpr char kReady = 'R';
constexpr char kFailed = 'F';
constexpr char kGo = 'G';

// Built on first use, so RegisterDeskWrite can be called while static objects are still being
// initialised, in whatever order that happens.
std::map<std::string, DeskWrite>& Writes() {
    static std::map<std::string, DeskWrite> writes;
    return writes;
}

// send may take only part of the data, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a vanished peer into a plain false.
bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= std::size_t(sent);
    }
    return true;
}

// Reads exactly size bytes; false at the end of the channel or once deadline (a running
// timer and its limit in ms, or none) has passed.
bool ReceiveAll(int fd, char* data, std::size_t size, const QElapsedTimer* timer = nullptr,
                int limitMs = -1) {
    while (size > 0) {
        if (timer) {
            // The time left is worked out anew on each round, so data that trickles in cannot
            // stretch the limit: with 60000 ms allowed and 45000 gone, poll waits at most 15000.
            const int left = limitMs - int(timer->elapsed());
            pollfd p{fd, POLLIN, 0};
            const int ready = left > 0 ? poll(&p, 1, left) : 0;
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return false;
        }
        const ssize_t got = recv(fd, data, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the other side has closed the channel, which counts as failure because size
        // bytes were still due.
        if (got <= 0)
            return false;
        data += got;
        size -= std::size_t(got);
    }
    return true;
}

bool SendText(int fd, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // The length goes first, as four bytes in the machine's own order; both ends run the same
    // executable, so they agree. "ok" is sent as 2 and then two bytes, an empty text as the length
    // alone.
    const std::uint32_t size = std::uint32_t(bytes.size());
    return SendAll(fd, reinterpret_cast<const char*>(&size), sizeof size) &&
           SendAll(fd, bytes.constData(), bytes.size());
}

bool ReceiveText(int fd, QString& text, const QElapsedTimer* timer = nullptr, int limitMs = -1) {
    std::uint32_t size = 0;
    if (!ReceiveAll(fd, reinterpret_cast<char*>(&size), sizeof size, timer, limitMs))
        return false;
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (!ReceiveAll(fd, bytes.data(), size, timer, limitMs))
        return false;
    text = QString::fromUtf8(bytes);
    return true;
}

// --- The desk's side -------------------------------------------------------------------

QString RunWrite(const DeskWrite& write, db::ConnectionPtr& connection, const QString& argument) {
    // Each outcome becomes a text. A busy error gives exactly kDeskBusy, so a caller can tell a
    // desk that lost the race from one that broke.
    try {
        return write(connection, argument);
    } catch (const db::ComError& e) {
        return e.IsBusy() ? kDeskBusy : QStringLiteral("database error: ") + e.Description();
    } catch (const std::exception& e) {
        return QStringLiteral("desk failed: ") + QString::fromLocal8Bit(e.what());
    }
}

int RunDesk(int argc, char** argv) {
    const int channel = kDeskChannel;
    QString busyMs, connectionString, name, argument;
    // These four reads follow the order in which RaceDesks sends. Each failing stage of this
    // function has its own exit code, 2 to 6, which ExitProblem later puts into the result.
    if (!ReceiveText(channel, busyMs) || !ReceiveText(channel, connectionString) ||
        !ReceiveText(channel, name) || !ReceiveText(channel, argument))
        return 2;
    // The table objects need no application object; the data layer's Qt parts may.
    QCoreApplication app(argc, argv);
    db::SetBusyTimeoutMs(busyMs.toInt());
    auto fail = [&](const QString& why) {
        SendAll(channel, &kFailed, 1);
        SendText(channel, why);
        return 3;
    };
    const auto found = Writes().find(name.toStdString());
    if (found == Writes().end())
        return fail(QStringLiteral("no write named ") + name);
    db::ConnectionPtr connection = db::CreateConnection();
    try {
        connection->Open(connectionString);
    } catch (const db::ComError& e) {
        return fail(QStringLiteral("cannot open the data set: ") + e.Description());
    }
    // The connection is already open here, so only the write itself is raced. The wait has no
    // deadline, but it ends when the test closes its side.
    char go = 0;
    if (!SendAll(channel, &kReady, 1) || !ReceiveAll(channel, &go, 1) || go != kGo)
        return 4;
    const QString result = RunWrite(found->second, connection, argument);
    if (!SendText(channel, result))
        return 5;
    // The result has already been sent; a failing close still shows, because exit code 6 makes
    // RaceDesks replace that result with a failure.
    try {
        connection->Close();
    } catch (const db::ComError&) {
        return 6;
    }
    return 0;
}

// --- The test's side -------------------------------------------------------------------

struct Desk {
    // -1 means there is no process or channel yet, and the clean-up in RaceDesks skips whatever
    // was never created.
    pid_t pid = -1;
    int channel = -1;
    QString failure; // set once the desk is out of the race
    QString result;
};

void StartDesk(Desk& desk) {
    int ends[2];
    // Close-on-exec keeps desks started later from holding this channel open, which would hide
    // from a desk that the test has closed its side.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        desk.failure = QStringLiteral("desk failed: no channel");
        return;
    }
    // A process of its own from the start (exec): nothing of this process's connections,
    // threads or locks is carried into it.
    desk.pid = fork();
    if (desk.pid == 0) {
        // dup2 onto the same number does nothing and would leave close-on-exec set, so the flag is
        // cleared by hand in that case.
        if (ends[1] == kDeskChannel)
            fcntl(kDeskChannel, F_SETFD, 0);
        else
            dup2(ends[1], kDeskChannel); // the copy does not close on exec
        execl("/proc/self/exe", "racing-desk", kRacingDeskFlag, static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the test's copy closed, a desk that dies is seen at once as the end of its channel.
    close(ends[1]);
    desk.channel = ends[0];
    if (desk.pid < 0)
        desk.failure = QStringLiteral("desk failed: cannot start");
}

// The exit status of a desk that has sent its answer; a desk that does not end in time is
// killed.
int EndDesk(Desk& desk) {
    // waitpid is polled so that the wait can be limited. After a kill the status reports signal 9,
    // which ExitProblem turns into a text.
    int status = 0;
    QElapsedTimer timer;
    timer.start();
    while (waitpid(desk.pid, &status, WNOHANG) == 0) {
        if (timer.elapsed() > kAnswerWaitMs) {
            kill(desk.pid, SIGKILL);
            waitpid(desk.pid, &status, 0);
            break;
        }
        QThread::msleep(2);
    }
    return status;
}

// An empty text means a normal exit with code 0.
QString ExitProblem(int status) {
    if (WIFSIGNALED(status))
        return QStringLiteral("killed by signal %1").arg(WTERMSIG(status));
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return QStringLiteral("exit code %1").arg(WEXITSTATUS(status));
    return QString();
}

} // namespace

// The result is always true, so a registration can stand as the initialiser of a static variable.
// A second write under the same name replaces the first.
bool RegisterDeskWrite(const char* name, DeskWrite write) {
    Writes()[name] = std::move(write);
    return true;
}

int RunRacingDeskProcess(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], kRacingDeskFlag) != 0)
        return -1;
    return RunDesk(argc, argv);
}

std::vector<QString> RaceDesks(const QString& connectionString, const char* write,
                               const QStringList& arguments) {
    // One desk per argument, and the results keep the order of the arguments. All are started
    // before any is waited for, so their start-up times overlap.
    std::vector<Desk> desks(std::size_t(arguments.size()));
    for (std::size_t i = 0; i < desks.size(); ++i) {
        Desk& desk = desks[i];
        StartDesk(desk);
        if (desk.failure.isEmpty() &&
            !(SendText(desk.channel, QString::number(db::BusyTimeoutMs())) &&
              SendText(desk.channel, connectionString) &&
              SendText(desk.channel, QString::fromUtf8(write)) &&
              SendText(desk.channel, arguments[qsizetype(i)])))
            desk.failure = QStringLiteral("desk failed: it took no request");
    }
    // The start line: every desk has its connection open before any of them writes.
    QElapsedTimer timer;
    // One timer serves all desks: together they have kAnswerWaitMs to get ready, not that long
    // each.
    timer.start();
    for (Desk& desk : desks) {
        char answer = 0;
        if (!desk.failure.isEmpty())
            continue;
        if (!ReceiveAll(desk.channel, &answer, 1, &timer, kAnswerWaitMs))
            desk.failure = QStringLiteral("desk failed: it did not get ready");
        else if (answer != kReady) {
            QString why;
            ReceiveText(desk.channel, why, &timer, kAnswerWaitMs);
            desk.failure = QStringLiteral("desk failed: ") + why;
        }
    }
    for (Desk& desk : desks)
        if (desk.failure.isEmpty() && !SendAll(desk.channel, &kGo, 1))
            desk.failure = QStringLiteral("desk failed: it left before the start");
    timer.restart();
    // A desk may rightly spend the whole busy timeout waiting for the lock, so that comes on top
    // of the usual allowance: 200 ms gives 60200.
    const int resultWaitMs = db::BusyTimeoutMs() + kAnswerWaitMs;
    for (Desk& desk : desks)
        if (desk.failure.isEmpty() && !ReceiveText(desk.channel, desk.result, &timer, resultWaitMs))
            desk.failure = QStringLiteral("desk failed: no result (crashed or hung)");

    std::vector<QString> results;
    for (Desk& desk : desks) {
        // Closing comes before waiting, so a desk still waiting for its start byte sees the end of
        // the channel and exits instead of using up the time limit.
        if (desk.channel >= 0)
            close(desk.channel);
        if (desk.pid > 0) {
            const QString problem = ExitProblem(EndDesk(desk));
            // A bad exit outweighs a result already received, and the earlier text is kept inside
            // the message: a desk that sent "ok" and then failed to close gives: desk failed: exit
            // code 6 after "ok".
            if (!problem.isEmpty())
                desk.failure =
                    QStringLiteral("desk failed: %1 after \"%2\"")
                        .arg(problem, desk.failure.isEmpty() ? desk.result : desk.failure);
        }
        results.push_back(desk.failure.isEmpty() ? desk.result : desk.failure);
    }
    return results;
}

} // namespace testing_support
