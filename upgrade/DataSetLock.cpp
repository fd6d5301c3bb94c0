#include "upgrade/DataSetLock.h"

#include "platform/FileNames.h"
#include "platform/MessageBox.h"
#include "platform/db/Connection.h"
#include "platform/db/SqliteErrors.h"
#include "platform/db/WriteLock.h"
#include "upgrade/UpgradeFiles.h"

#include <cerrno>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace migrava {
namespace {

void Stop(const QString& text) {
    platform::MessageBox(nullptr, text, QString(), platform::MsgIcon::Stop);
}

bool IsBusy(int rc) {
    return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
}

// The errno behind a failed call, EIO when SQLite names none.
int ErrnoOf(sqlite3* db, int rc) {
    if ((rc & 0xFF) == SQLITE_FULL)
        return ENOSPC;
    if (IsBusy(rc))
        return EBUSY;
    const int error = db ? sqlite3_system_errno(db) : 0;
    return error ? error : EIO;
}

QString Pragma(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    QString value;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return value;
}

sqlite3_file* FileOf(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK)
        return nullptr;
    return file && file->pMethods ? file : nullptr;
}

} // namespace

DataSetLock::~DataSetLock() {
    Release();
}

bool DataSetLock::Take(const QString& path) {
    Release();
    const QByteArray file = platform::FileNameToSystem(path);
    // What could not be replaced is refused before anything is made: no backup, no work.
    struct stat st;
    if (::stat(file.constData(), &st) != 0)
        return true;
    if (!S_ISREG(st.st_mode)) {
        Stop(db::NotAFileText(path, st.st_mode));
        return false;
    }
    // As on the platform the data sets come from, a file without any write permission is
    // read-only, also for a user whom the system would let write.
    const int denied = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? EACCES
                       : ::access(file.constData(), W_OK) == 0           ? 0
                                                                         : errno;
    if (denied != 0) {
        Stop(denied == EROFS
                 ? QStringLiteral("数据集文件 “%1” 所在的文件系统是只读的，无法升级。").arg(path)
                 : QStringLiteral("数据集文件 “%1” 是只读的，无法升级。\r\n\r\n请去掉文件的"
                                  "只读属性，然后重试。")
                       .arg(path));
        return false;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, db::BusyTimeoutMs());
        // In exclusive locking mode the connection keeps what a transaction took until it
        // closes; a write-ahead log is then read into its own memory, shared with no one.
        rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr,
                          nullptr, nullptr);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // The log is in this connection's memory now; the shared memory a program that died
        // left beside the file describes the old content, and no living one can be using it
        // while the lock is held (it would have kept the lock from being taken).
        ::unlink((file + "-shm").constData());
        db_ = db;
        path_ = path;
        return true;
    }
    QString message;
    if (IsBusy(rc)) {
        message = QStringLiteral("数据集文件 “%1” 正被其他程序使用，无法升级。\r\n\r\n请先关闭使用"
                                 "它的程序（例如正在运行的 Hostiva），然后重试。")
                      .arg(path);
    } else if ((rc & 0xFF) != SQLITE_NOTADB) {
        try {
            db::ThrowSqliteError(db, rc, path);
        } catch (const db::ComError& e) {
            message = e.Description();
        }
    }
    sqlite3_close_v2(db);
    if (message.isEmpty())
        return true;
    Stop(message);
    return false;
}

void DataSetLock::Release() {
    if (!db_)
        return;
    // The last close folds the log into the file and removes it.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
}

int DataSetLock::Size(long long& size) const {
    sqlite3_file* file = db_ ? FileOf(db_) : nullptr;
    if (!file)
        return EBADF;
    sqlite3_int64 bytes = 0;
    if (file->pMethods->xFileSize(file, &bytes) != SQLITE_OK)
        return EIO;
    size = bytes;
    return 0;
}

int DataSetLock::Read(char* buffer, int size, long long offset) const {
    sqlite3_file* file = db_ ? FileOf(db_) : nullptr;
    if (!file)
        return EBADF;
    return file->pMethods->xRead(file, buffer, size, offset) == SQLITE_OK ? 0 : EIO;
}

FileError DataSetLock::WriteBack(const QString& workCopy) {
    if (!db_)
        return {EBADF, path_, true};
    if (int injected = InjectedFileError("copy", path_))
        return {injected, path_, true};
    // Read-write, though only read: a read-only connection could not remove the log files it
    // makes beside a work copy in write-ahead mode.
    sqlite3* source = nullptr;
    int rc = sqlite3_open_v2(platform::FileNameToSystem(workCopy).constData(), &source,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    FileError failure;
    // A log can take pages of one size only: a work copy of another page size goes in through
    // the rollback journal, and the log comes back afterwards.
    const bool wal = Pragma(db_, "PRAGMA journal_mode").compare("wal", Qt::CaseInsensitive) == 0;
    const bool viaJournal = rc == SQLITE_OK && wal &&
                            Pragma(db_, "PRAGMA page_size") != Pragma(source, "PRAGMA page_size");
    if (rc == SQLITE_OK && viaJournal)
        rc = sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source, "main");
        if (!backup) {
            rc = sqlite3_errcode(db_);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
        if (rc != SQLITE_OK)
            failure = {ErrnoOf(db_, rc), path_, true};
    } else {
        failure = {ErrnoOf(source, rc), workCopy, false};
    }
    if (viaJournal)
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close_v2(source);
    // Committed either way; folding the log in now leaves the file complete on its own.
    if (!failure)
        sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    return failure;
}

} // namespace migrava
