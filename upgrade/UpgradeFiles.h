#pragma once
// The upgrade's file operations. Each one reports its own failure in one message box and
// returns false; callers add no message of their own.
#include <QString>
#include <functional>

namespace migrava {

class DataSetLock;

// Why a file operation failed: the errno and the file it failed on.
struct FileError {
    int error = 0;
    QString file;
    bool writing = false; // writing file, else reading it
    explicit operator bool() const { return error != 0; }
};
// The cause in words, with the file's name: a full disk as such, anything else with the
// system's text.
QString CauseText(const FileError& failure);

// Copies a file. The target is written under a temporary name beside it, flushed to disk and
// then renamed into place, so that the target is either absent, unchanged or complete; never a
// partial copy. failIfExists keeps an existing target.
bool CopyTempFile(const QString& from, const QString& to, bool failIfExists);

// CopyTempFile into a work file that must not exist yet, without waiting for the disk: a work
// file outlives no crash of the machine that matters (the data set and its backup are
// untouched until the finished upgrade is copied into place, durably). With a held lock the
// bytes come through it (from is then the locked data set).
bool CopyWorkFile(const QString& from, const QString& to, const DataSetLock* lock = nullptr);

// Deletes a file; a missing file counts as deleted. As on the platform the data sets come from,
// a file without any write permission is read-only and is not deleted.
bool RemoveFile(const QString& path);

// Moves a file to a new name that must not exist yet.
bool RenameFile(const QString& from, const QString& to);

// True when the file could be deleted or replaced (it may be missing; a link counts as the
// file it names); otherwise shows the delete message.
bool CheckRemovable(const QString& path);

// Silent existence test; a folder of that name counts too.
bool FindFile(const QString& path);
// Existence test that names the missing file in a message.
bool CheckFileExist(const QString& path);

// Backs dataFile up to backupFile, asking before an existing backup is replaced; with a held
// lock on dataFile the bytes come through it.
bool BackupFile(const QString& dataFile, const QString& backupFile,
                const DataSetLock* lock = nullptr);

// Lets tests make an operation fail: called with the operation ("copy" with the target path,
// "remove", "rename" with the old path), it returns the errno to fail with, or 0.
using FileFault = std::function<int(const char* op, const QString& path)>;
void SetFileFaultForTests(FileFault fault);
// The errno the test fault gives for the operation, or 0.
int InjectedFileError(const char* op, const QString& path);

} // namespace migrava
