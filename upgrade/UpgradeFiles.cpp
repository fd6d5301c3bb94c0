#include "upgrade/UpgradeFiles.h"

#include "platform/FileNames.h"
#include "platform/MessageBox.h"
#include "upgrade/DataSetLock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace migrava {
namespace {

FileFault& Fault() {
    static FileFault fault;
    return fault;
}

QByteArray Native(const QString& path) {
    return platform::FileNameToSystem(path);
}

QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error)).left(255);
}

void Stop(const QString& text) {
    platform::MessageBox(nullptr, text, QString(), platform::MsgIcon::Stop);
}

void ShowRemoveError(const QString& path, int error) {
    QString text = error == EACCES || error == EPERM || error == EROFS
                       ? QStringLiteral("无法删除文件 “%1” 。\r\n\r\n在删除文件时发生如下错误：%2"
                                        "\r\n\r\n文件可能具有只读属性，请检查文件，去掉文件的只读"
                                        "属性，然后重试。")
                       : QStringLiteral("无法删除文件 “%1” 。\r\n\r\n在删除文件时发生如下错误：%2");
    Stop(text.arg(path, ErrorText(error)));
}

enum class Link { Itself, Target };

// errno of a delete that would fail, 0 when it would succeed or the file is missing.
int RemoveError(const QString& path, Link link = Link::Itself) {
    if (int injected = InjectedFileError("remove", path))
        return injected;
    struct stat st;
    const QByteArray name = Native(path);
    if ((link == Link::Itself ? ::lstat(name.constData(), &st) : ::stat(name.constData(), &st)) !=
        0)
        return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (!S_ISLNK(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    return 0;
}

int SyncFolderOf(const QByteArray& path) {
    int slash = path.lastIndexOf('/');
    QByteArray folder = slash < 0    ? QByteArray(".")
                        : slash == 0 ? QByteArray("/")
                                     : path.left(slash);
    int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}

int WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

constexpr int kChunk = 1 << 20;

// An errno, with reading set when it came from the input.
int CopyContents(int in, int out, bool& reading) {
    std::vector<char> buffer(kChunk);
    for (;;) {
        ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            reading = true;
            return errno;
        }
        if (n == 0)
            return 0;
        if (int rc = WriteAll(out, buffer.data(), static_cast<size_t>(n)))
            return rc;
    }
}

int CopyContents(const DataSetLock& lock, int out, bool& reading) {
    long long size = 0;
    reading = true;
    if (int rc = lock.Size(size))
        return rc;
    std::vector<char> buffer(kChunk);
    for (long long offset = 0; offset < size; offset += kChunk) {
        const int n = int(std::min<long long>(kChunk, size - offset));
        reading = true;
        if (int rc = lock.Read(buffer.data(), n, offset))
            return rc;
        reading = false;
        if (int rc = WriteAll(out, buffer.data(), static_cast<size_t>(n)))
            return rc;
    }
    reading = false;
    return 0;
}

// Moves tmp to target; with noReplace an existing target makes it fail with EEXIST.
int Publish(const QByteArray& tmp, const QByteArray& target, bool noReplace) {
    if (!noReplace)
        return ::rename(tmp.constData(), target.constData()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, tmp.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without the flag: a hard link refuses an existing target just the same.
    if (::link(tmp.constData(), target.constData()) != 0)
        return errno;
    ::unlink(tmp.constData());
    return 0;
}

enum class Flush { ToDisk, NotNeeded };

// The file from is read through the lock when one is held on it: opening and closing a
// handle of our own would drop the lock.
FileError CopyDurably(const QString& from, const QString& to, bool failIfExists,
                      Flush flush = Flush::ToDisk, const DataSetLock* lock = nullptr) {
    const auto reading = [&from](int error) { return FileError{error, from, false}; };
    const auto writing = [&to](int error) { return FileError{error, to, true}; };
    if (int injected = InjectedFileError("copy", to))
        return writing(injected);
    if (lock && !lock->IsHeld())
        lock = nullptr;
    QByteArray src = Native(from), dst = Native(to);
    int in = -1;
    struct stat st;
    if (lock) {
        if (::stat(src.constData(), &st) != 0)
            return reading(errno);
    } else {
        in = ::open(src.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (in < 0)
            return reading(errno);
        errno = 0;
        if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
            int rc = errno ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            ::close(in);
            return reading(rc);
        }
    }
    const auto closeInput = [&] {
        if (in >= 0)
            ::close(in);
    };
    if (failIfExists && ::access(dst.constData(), F_OK) == 0) {
        closeInput();
        return writing(EEXIST);
    }
    QByteArray tmp = dst + ".part-XXXXXX";
    int out = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (out < 0) {
        int rc = errno;
        closeInput();
        return writing(rc);
    }
    bool fromInput = false;
    int rc = lock ? CopyContents(*lock, out, fromInput) : CopyContents(in, out, fromInput);
    if (rc == 0 && ::fchmod(out, (st.st_mode & 07777) | S_IWUSR) != 0)
        rc = errno;
    if (rc == 0 && flush == Flush::ToDisk && ::fsync(out) != 0)
        rc = errno;
    if (::close(out) != 0 && rc == 0)
        rc = errno;
    closeInput();
    if (rc == 0)
        rc = Publish(tmp, dst, failIfExists);
    if (rc != 0) {
        ::unlink(tmp.constData());
        return fromInput ? reading(rc) : writing(rc);
    }
    if (flush == Flush::ToDisk)
        SyncFolderOf(dst);
    return {};
}

} // namespace

QString CauseText(const FileError& failure) {
    if (failure.error == ENOSPC || failure.error == EDQUOT)
        return QStringLiteral("磁盘已满，无法写入文件 “%1”。").arg(failure.file);
    if (failure.error == EEXIST)
        return QStringLiteral("文件 “%1” 已存在。").arg(failure.file);
    return (failure.writing ? QStringLiteral("写入文件 “%1” 时发生如下错误：%2")
                            : QStringLiteral("读取文件 “%1” 时发生如下错误：%2"))
        .arg(failure.file, ErrorText(failure.error));
}

namespace {

// True without a failure; otherwise says what failed and why.
bool Succeeded(const FileError& failure, const QString& what) {
    if (!failure)
        return true;
    Stop(what + QStringLiteral("\r\n\r\n") + CauseText(failure));
    return false;
}

} // namespace

int InjectedFileError(const char* op, const QString& path) {
    return Fault() ? Fault()(op, path) : 0;
}

void SetFileFaultForTests(FileFault fault) {
    Fault() = std::move(fault);
}

bool FindFile(const QString& path) {
    struct stat st;
    return !path.isEmpty() && ::stat(Native(path).constData(), &st) == 0;
}

bool CheckFileExist(const QString& path) {
    if (FindFile(path))
        return true;
    Stop(QStringLiteral("文件 “%1” 不存在。").arg(path));
    return false;
}

bool CopyTempFile(const QString& from, const QString& to, bool failIfExists) {
    return Succeeded(CopyDurably(from, to, failIfExists), QStringLiteral("复制临时文件失败。"));
}

bool CopyWorkFile(const QString& from, const QString& to, const DataSetLock* lock) {
    return Succeeded(CopyDurably(from, to, true, Flush::NotNeeded, lock),
                     QStringLiteral("复制临时文件失败。"));
}

bool CheckRemovable(const QString& path) {
    int error = RemoveError(path, Link::Target);
    if (error == 0)
        return true;
    ShowRemoveError(path, error);
    return false;
}

bool RemoveFile(const QString& path) {
    int error = RemoveError(path);
    if (error == 0 && ::unlink(Native(path).constData()) != 0 && errno != ENOENT)
        error = errno;
    if (error == 0)
        return true;
    ShowRemoveError(path, error);
    return false;
}

bool RenameFile(const QString& from, const QString& to) {
    int error = InjectedFileError("rename", from);
    if (error == 0) {
        QByteArray src = Native(from), dst = Native(to);
        if (::access(src.constData(), F_OK) != 0)
            error = errno;
        else
            error = Publish(src, dst, true);
        if (error == 0)
            SyncFolderOf(dst);
    }
    if (error == 0)
        return true;
    Stop(QStringLiteral(
             "无法移动文件。\r\n\r\n发生如下错误：%1\r\n\r\n文件来源：%2\r\n\r\n文件目标：%3")
             .arg(ErrorText(error), from, to));
    return false;
}

bool BackupFile(const QString& dataFile, const QString& backupFile, const DataSetLock* lock) {
    if (!CheckFileExist(dataFile))
        return false;
    if (FindFile(backupFile)) {
        int answer = platform::MessageBox(
            nullptr, QStringLiteral("文件 “%1” 已存在，是否覆盖？").arg(backupFile), QString(),
            platform::MsgIcon::Question, platform::MsgButtons::YesNo);
        if (answer != platform::IDYES)
            return false;
        if (!RemoveFile(backupFile))
            return false;
    }
    return Succeeded(CopyDurably(dataFile, backupFile, false, Flush::ToDisk, lock),
                     QStringLiteral("备份文件失败。"));
}

} // namespace migrava
