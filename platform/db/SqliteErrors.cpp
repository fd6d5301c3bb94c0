#include "platform/db/SqliteErrors.h"

#include "platform/db/JetValueErrors.h"

#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>

namespace db {

QString FileNotFoundText(const QString& path) {
    return QStringLiteral("找不到文件 '%1'。").arg(path);
}

QString NotADatabaseText(const QString& path) {
    return QStringLiteral("无法识别的数据库格式 '%1'。").arg(path);
}

QString NoAccessText(const QString& path) {
    return QStringLiteral("没有访问文件 '%1' 的权限。").arg(path);
}

QString DamagedText(const QString& path) {
    return QStringLiteral("数据库 '%1' 已损坏。").arg(path);
}

QString NotAFileText(const QString& path, unsigned mode) {
    const QString kind = S_ISDIR(mode)                    ? QStringLiteral("文件夹")
                         : S_ISFIFO(mode)                 ? QStringLiteral("命名管道")
                         : S_ISCHR(mode) || S_ISBLK(mode) ? QStringLiteral("设备")
                         : S_ISSOCK(mode)                 ? QStringLiteral("套接字")
                                                          : QStringLiteral("特殊文件");
    return QStringLiteral("'%1' 不是文件，而是一个%2，不能作为数据集打开。").arg(path, kind);
}

namespace {

// The folder of path, where SQLite makes the journal or log of the file.
QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

QString ReadOnlyFolderText(const QString& path) {
    return QStringLiteral("文件夹 '%1' 是只读的：无法在其中建立文件 '%2' 的日志文件。")
        .arg(FolderOf(path), path);
}

namespace {

// "文件 'x'" when the error has a file, "数据库" when it has none.
QString Subject(const QString& path) {
    return path.isEmpty() ? QStringLiteral("数据库") : QStringLiteral("文件 '%1'").arg(path);
}

QString SystemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

void ThrowSqliteError(sqlite3* db, int code, const QString& path) {
    const QString message =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    static const QRegularExpression noTable(QStringLiteral("^no such table: (?:\\w+\\.)?(.+)$"));
    static const QRegularExpression noColumn(QStringLiteral("^no such column: (.+)$"));
    static const QRegularExpression noFunction(QStringLiteral("^no such function: (.+)$"));
    const QString source = QStringLiteral("Microsoft JET Database Engine");
    switch (code & 0xFF) {
    case SQLITE_ERROR: {
        // What a value of the statement gave in one of the data layer's functions.
        if (std::optional<ComError> refused = jet::ValueErrorOfText(message, source))
            throw *refused;
        if (auto m = noTable.match(message); m.hasMatch())
            throw ComError(DB_E_NOTABLE,
                           QStringLiteral("Microsoft Jet 数据库引擎找不到输入表或查询 '%1'。"
                                          "确定它是否存在，以及它的名称的拼写是否正确。")
                               .arg(m.captured(1)),
                           source);
        if (auto m = noColumn.match(message); m.hasMatch())
            throw ComError(
                DB_E_PARAMNOTOPTIONAL,
                QStringLiteral("至少一个参数没有被指定值。(未知的名称 %1)").arg(m.captured(1)),
                source);
        if (auto m = noFunction.match(message); m.hasMatch())
            throw ComError(DB_E_ERRORSINCOMMAND,
                           QStringLiteral("表达式中 '%1' 函数未定义。").arg(m.captured(1)), source);
        throw ComError(DB_E_ERRORSINCOMMAND, QStringLiteral("SQL 语句的语法错误：%1").arg(message),
                       source);
    }
    case SQLITE_CONSTRAINT:
        throw ComError(
            DB_E_INTEGRITYVIOLATION,
            QStringLiteral("所请求的对表的更改没有成功，因为它们会违反表的约束：%1").arg(message),
            source);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw ComError(DB_E_RESOURCELOCKED,
                       QStringLiteral("%1已被其他程序锁定，操作无法完成。").arg(Subject(path)),
                       source);
    case SQLITE_READONLY:
        // The file may be writable: what SQLite could not make is its journal or log beside it.
        if (code == SQLITE_READONLY_DIRECTORY ||
            (db && sqlite3_extended_errcode(db) == SQLITE_READONLY_DIRECTORY))
            throw ComError(E_FAIL, ReadOnlyFolderText(path), source);
        throw ComError(E_FAIL, QStringLiteral("不能更新。%1或对象为只读。").arg(Subject(path)),
                       source);
    case SQLITE_NOTADB:
        throw ComError(E_FAIL, NotADatabaseText(path), source);
    case SQLITE_PERM:
        throw ComError(E_FAIL, NoAccessText(path), source);
    case SQLITE_CANTOPEN: {
        const int error = db ? sqlite3_system_errno(db) : 0;
        if (error == EACCES || error == EPERM)
            throw ComError(E_FAIL, NoAccessText(path), source);
        if (error == 0 || error == ENOENT)
            throw ComError(E_FAIL, FileNotFoundText(path), source);
        throw ComError(
            E_FAIL, QStringLiteral("无法打开%1：%2").arg(Subject(path), SystemText(error)), source);
    }
    case SQLITE_IOERR: {
        const int error = db ? sqlite3_system_errno(db) : 0;
        if (error == ENOSPC || error == EDQUOT)
            throw ComError(E_FAIL, QStringLiteral("磁盘已满，无法写入%1。").arg(Subject(path)),
                           source);
        if (error == EACCES || error == EPERM)
            throw ComError(E_FAIL, NoAccessText(path), source);
        throw ComError(E_FAIL,
                       QStringLiteral("读写%1时发生磁盘 I/O 错误：%2")
                           .arg(Subject(path), error ? SystemText(error) : message),
                       source);
    }
    case SQLITE_CORRUPT:
        throw ComError(E_FAIL, DamagedText(path), source);
    case SQLITE_FULL:
        throw ComError(E_FAIL, QStringLiteral("磁盘已满，无法写入%1。").arg(Subject(path)), source);
    case SQLITE_NOMEM:
        throw ComError(E_OUTOFMEMORY, QString(), source);
    case SQLITE_MISMATCH:
        throw ComError(DISP_E_TYPEMISMATCH, QStringLiteral("数据类型不匹配：%1").arg(message),
                       source);
    default:
        throw ComError(E_FAIL, message, source);
    }
}

} // namespace db
