#pragma once
// The upgrade's file operations. Each one reports its own failure in one message box and
// returns false; callers add no message of their own.
#include <QString>
#include <functional>

namespace migrava {

// Copies a file. The target is written under a temporary name beside it, flushed to disk and
// then renamed into place, so that the target is either absent, unchanged or complete; never a
// partial copy. failIfExists keeps an existing target.
bool CopyTempFile(const QString& from, const QString& to, bool failIfExists);

// CopyTempFile into a work file that must not exist yet, without waiting for the disk: a work
// file outlives no crash of the machine that matters (the data set and its backup are
// untouched until the finished upgrade is copied into place, durably).
bool CopyWorkFile(const QString& from, const QString& to);

// Deletes a file; a missing file counts as deleted. As on the platform the data sets come from,
// a file without any write permission is read-only and is not deleted.
bool RemoveFile(const QString& path);

// Moves a file to a new name that must not exist yet.
bool RenameFile(const QString& from, const QString& to);

// True when the file could be deleted (it may be missing); otherwise shows the delete message.
bool CheckRemovable(const QString& path);

// Silent existence test; a folder of that name counts too.
bool FindFile(const QString& path);
// Existence test that names the missing file in a message.
bool CheckFileExist(const QString& path);

// Backs dataFile up to backupFile, asking before an existing backup is replaced.
bool BackupFile(const QString& dataFile, const QString& backupFile);

// The data layer keeps committed work in a -wal file beside a data set until the last
// connection closes cleanly. Folds such a journal into the file so that a plain copy holds
// everything.
void FoldInJournal(const QString& dataFile);

// Lets tests make an operation fail: called with the operation ("copy" with the target path,
// "remove", "rename" with the old path), it returns the errno to fail with, or 0.
using FileFault = std::function<int(const char* op, const QString& path)>;
void SetFileFaultForTests(FileFault fault);

} // namespace migrava
