#pragma once
// The upgrade's hold on its data set, from the first read to the put-in-place. SQLite's
// exclusive lock keeps every other program out meanwhile (and the lock cannot be had while
// one has the file open), so the copies are consistent and nothing another program commits
// can be lost when the result takes the data set's place.
#include "upgrade/UpgradeFiles.h"

#include <QString>

struct sqlite3;

namespace migrava {

class DataSetLock {
public:
    DataSetLock() = default;
    ~DataSetLock();
    DataSetLock(const DataSetLock&) = delete;
    DataSetLock& operator=(const DataSetLock&) = delete;

    // Waits up to the data layer's busy timeout until no other connection has the file open,
    // then holds it, with a write-ahead log or a hot journal folded into the file. False, after
    // a message naming the cause, when the file is in use, cannot be read, is read-only or is
    // no file (a folder, a pipe): nothing has been done then. A missing file, or one that is no
    // SQLite file, is not held (true): the backup or the steps say so.
    bool Take(const QString& path);
    bool IsHeld() const { return db_ != nullptr; }
    void Release();

    // The file's size and bytes, read through the lock's own handle (a second handle on the
    // file would drop the lock as it is closed). 0 or an errno.
    int Size(long long& size) const;
    int Read(char* buffer, int size, long long offset) const;

    // Replaces the data set's content by the work copy's in one transaction of the data set:
    // a failure, or a kill, leaves it as it was. The file stays the same file (a link to it
    // stays a link), and no log of the old content stays beside it.
    FileError WriteBack(const QString& workCopy);

private:
    sqlite3* db_ = nullptr;
    QString path_;
};

} // namespace migrava
