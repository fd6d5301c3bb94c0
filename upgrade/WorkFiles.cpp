#include "upgrade/WorkFiles.h"

#include "platform/FileNames.h"

#include <QList>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace migrava {
namespace {

constexpr int kStampLength = 15; // "yyyyMMddHHmmss_"
const char* const kEndings[] = {".src", ".dest", ".run"};

QByteArray Native(const QString& path) {
    return platform::FileNameToSystem(path);
}

bool IsStem(const QString& stem) {
    if (stem.size() <= kStampLength || stem[kStampLength - 1] != u'_')
        return false;
    for (int i = 0; i < kStampLength - 1; ++i)
        if (!stem[i].isDigit())
            return false;
    return true;
}

// The stem of a work file, of its partial copy (".src.part-XXXXXX"), of SQLite's files beside
// it ("-wal", "-shm", "-journal") or of a claim file; empty for any other name.
QString StemOf(QString name) {
    for (const char* companion : {"-wal", "-shm", "-journal"})
        if (name.endsWith(QLatin1String(companion)))
            name.chop(qsizetype(std::strlen(companion)));
    for (const char* ending : kEndings) {
        const QString tail = QLatin1String(ending);
        qsizetype at = name.endsWith(tail) ? name.size() - tail.size() : -1;
        if (at < 0)
            at = name.lastIndexOf(tail + QLatin1String(".part-"));
        if (at < 0 && tail == QLatin1String(".run"))
            at = name.lastIndexOf(QLatin1String(".run-"));
        if (at > 0 && IsStem(name.left(at)))
            return name.left(at);
    }
    return QString();
}

// True when a living process holds the claim file locked.
bool IsLocked(const QByteArray& file) {
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

QStringList NamesIn(const QString& folder) {
    QStringList names;
    DIR* dir = ::opendir(Native(folder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir))
        names << platform::FileNameFromSystem(QByteArray(entry->d_name));
    ::closedir(dir);
    return names;
}

} // namespace

void RemoveDeadWorkFiles(const QString& workDir) {
    const QString folder = workDir.endsWith(u'/') ? workDir : workDir + u'/';
    QStringList names = NamesIn(folder);
    QList<QString> stems;
    for (const QString& name : names) {
        const QString stem = StemOf(name);
        if (!stem.isEmpty() && !stems.contains(stem))
            stems << stem;
    }
    for (const QString& stem : stems) {
        const QByteArray runFile = Native(folder + stem + QLatin1String(".run"));
        // Holding the dead run's claim keeps a new run off the stem while its files go.
        const int claim = ::open(runFile.constData(), O_RDONLY | O_CLOEXEC);
        if (claim >= 0 && ::flock(claim, LOCK_EX | LOCK_NB) != 0) {
            ::close(claim);
            continue;
        }
        for (const QString& name : names) {
            if (StemOf(name) != stem || name == stem + QLatin1String(".run"))
                continue;
            const QByteArray file = Native(folder + name);
            // A claim being made under its temporary name is locked by its living maker.
            if (name.contains(QLatin1String(".run-")) && IsLocked(file))
                continue;
            ::unlink(file.constData());
        }
        if (claim >= 0) {
            ::unlink(runFile.constData());
            ::close(claim);
        }
    }
}

WorkFileClaim::~WorkFileClaim() {
    Release();
}

QString WorkFileClaim::Claim(const QString& workDir, const QString& fileName,
                             const QDateTime& start) {
    Release();
    RemoveDeadWorkFiles(workDir);
    // The work copy is attached to a connection by a name in SQL text, which holds UTF-8
    // only: a byte of the data set's name that is no UTF-8 becomes '_'.
    QString name = fileName;
    for (QChar& c : name)
        if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF)
            c = u'_';
    const QString stem = start.toString(QStringLiteral("yyyyMMddHHmmss_")) + name;
    // The claim is made locked under a name of its own and then linked to its stem, so that
    // <stem>.run is never seen unlocked while its run lives.
    QByteArray temp = Native(workDir + stem + QLatin1String(".run-XXXXXX"));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return stem;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::unlink(temp.constData());
        ::close(fd);
        return stem;
    }
    for (int second = 0; second < 3600; ++second) {
        const QString candidate =
            start.addSecs(second).toString(QStringLiteral("yyyyMMddHHmmss_")) + name;
        const QString base = workDir + candidate;
        struct stat st;
        if (::stat(Native(base + QLatin1String(".src")).constData(), &st) == 0 ||
            ::stat(Native(base + QLatin1String(".dest")).constData(), &st) == 0)
            continue;
        if (::link(temp.constData(), Native(base + QLatin1String(".run")).constData()) == 0) {
            ::unlink(temp.constData());
            fd_ = fd;
            runFile_ = base + QLatin1String(".run");
            return candidate;
        }
        if (errno != EEXIST)
            break;
    }
    ::unlink(temp.constData());
    ::close(fd);
    return stem;
}

void WorkFileClaim::Release() {
    if (fd_ < 0)
        return;
    ::unlink(Native(runFile_).constData());
    ::close(fd_);
    fd_ = -1;
    runFile_.clear();
}

} // namespace migrava
