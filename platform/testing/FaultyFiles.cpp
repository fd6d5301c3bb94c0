#include "platform/testing/FaultyFiles.h"

#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>

namespace {

struct Settings {
    sqlite3_vfs* real = nullptr;
    QByteArray marker;
    int error = 0;
    bool failOpen = false;
    bool readOnlyFolder = false;
    int lastError = 0;
} settings;

struct FaultyFile {
    sqlite3_file base;
    sqlite3_file* real; // follows this struct in the same allocation
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<FaultyFile*>(f)->real;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file*, void*, int, sqlite3_int64) {
    settings.lastError = settings.error;
    return SQLITE_IOERR_READ;
}
int Write(sqlite3_file* f, const void* d, int n, sqlite3_int64 o) {
    return Real(f)->pMethods->xWrite(Real(f), d, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 n) {
    return Real(f)->pMethods->xTruncate(Real(f), n);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* n) {
    return Real(f)->pMethods->xFileSize(Real(f), n);
}
int Lock(sqlite3_file* f, int l) {
    return Real(f)->pMethods->xLock(Real(f), l);
}
int Unlock(sqlite3_file* f, int l) {
    return Real(f)->pMethods->xUnlock(Real(f), l);
}
int CheckReservedLock(sqlite3_file* f, int* r) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}

sqlite3_io_methods Methods() {
    sqlite3_io_methods m{};
    m.iVersion = 1; // no shared memory: a marked file fails at its first read anyway
    m.xClose = Close;
    m.xRead = Read;
    m.xWrite = Write;
    m.xTruncate = Truncate;
    m.xSync = Sync;
    m.xFileSize = FileSize;
    m.xLock = Lock;
    m.xUnlock = Unlock;
    m.xCheckReservedLock = CheckReservedLock;
    m.xFileControl = FileControl;
    m.xSectorSize = SectorSize;
    m.xDeviceCharacteristics = DeviceCharacteristics;
    return m;
}
const sqlite3_io_methods kMethods = Methods();

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    if (settings.readOnlyFolder) {
        // What the system's VFS answers when the folder refuses a new journal or log.
        const bool newCompanion = name && std::strstr(name, settings.marker.constData()) &&
                                  (flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) &&
                                  ::access(name, F_OK) != 0;
        if (newCompanion) {
            settings.lastError = EACCES;
            return SQLITE_READONLY_DIRECTORY;
        }
        return settings.real->xOpen(settings.real, name, f, flags, outFlags);
    }
    const bool marked =
        name && std::strstr(name, settings.marker.constData()) && (flags & SQLITE_OPEN_MAIN_DB);
    // An unmarked file is the real one as it is, with its own methods.
    if (!marked)
        return settings.real->xOpen(settings.real, name, f, flags, outFlags);
    auto* file = reinterpret_cast<FaultyFile*>(f);
    file->base.pMethods = nullptr;
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    if (settings.failOpen) {
        settings.lastError = settings.error;
        return SQLITE_CANTOPEN;
    }
    const int rc = settings.real->xOpen(settings.real, name, file->real, flags, outFlags);
    if (rc == SQLITE_OK)
        file->base.pMethods = &kMethods;
    return rc;
}

int GetLastError(sqlite3_vfs*, int, char*) {
    return settings.lastError;
}

sqlite3_vfs faulty;

} // namespace

FaultyFiles::FaultyFiles(const QByteArray& marker, ReadOnlyFolder)
    : FaultyFiles(marker, EACCES, false) {
    settings.readOnlyFolder = true;
}

FaultyFiles::FaultyFiles(const QByteArray& marker, int error, bool failOpen) {
    settings.real = sqlite3_vfs_find(nullptr);
    settings.marker = marker;
    settings.error = error;
    settings.failOpen = failOpen;
    settings.readOnlyFolder = false;
    faulty = *settings.real;
    faulty.zName = "hostiva-faulty";
    faulty.szOsFile = int(sizeof(FaultyFile)) + settings.real->szOsFile;
    faulty.xOpen = Open;
    faulty.xGetLastError = GetLastError;
    sqlite3_vfs_register(&faulty, 1);
}

FaultyFiles::~FaultyFiles() {
    sqlite3_vfs_unregister(&faulty);
    sqlite3_vfs_register(settings.real, 1);
}
