#pragma once
// The static helpers the whole system shares: the rights test, SQL date literals, opening and
// testing a data set, date and month arithmetic, and Chinese numerals.
#include "platform/db/Connection.h"
#include "platform/db/Variant.h"

#include <QDateTime>
#include <QString>

class ZTF {
public:
    // TRUE when Purview grants the right to the operator. A database error ends the process
    // after its message.
    static int IsPurview(db::ConnectionPtr& connection, long operatorID, short right);
    // True when the statement yields no row; database errors pass to the caller.
    static bool SQL_SetIsNull(db::ConnectionPtr& connection, const QString& sql);
    // #yyyy-mm-dd# for a Jet data set, 'yyyy-mm-dd' for SQL Server, else empty
    // (CZTVariant::m_nDbType).
    static QString SQLWhereDateStr(const QDateTime& date);

    // Open a data set; 0 after the message "连接数据库失败!\r\n错误信息:%s".
    static int OpenDb(db::ConnectionPtr& connection, const QString& path);
    // Opens the catalog of a PostgreSQL server (host[:port] or a socket folder) as a data set,
    // with m_strPassword; 0 after the same message (stop icon) when it is refused.
    static int OpenDb_Net(db::ConnectionPtr& connection, const QString& server, const QString& user,
                          const QString& catalog);
    // 1 and the data version when the connection holds a data set of this system, else 0
    // after its message. A database error ends the process after its message.
    static int DbTestAndGetVer(db::ConnectionPtr& connection, int& version);
    // 1 and the version when the text has exactly six characters; else 0, version unchanged.
    static int GetDbVer(QString text, int& version);

    static long DateToLong(const QDateTime& date); // yyyymmdd
    // -1, 0 or 1 by day; the time of day does not count.
    static int CmpDate(QDateTime a, QDateTime b);
    static int GetMonthMaxDay(int year, int month);
    static void NextMonth(int& year, int& month, int& day, int count);
    static void PrevMonth(int& year, int& month, int& day, int count);
    // Moves the date by months (negative: back), clamps the day, drops the time.
    static void DateTimeAddMonths(QDateTime& date, int months);
    // Days of the month inside [from, to); a NULL to is open. A from that holds no date
    // counts from the first day of the month.
    static int GetMonthUseDays(int year, int month, const db::Variant& from, const db::Variant& to);
    // Rounded to six decimals, then cut at the point; clamped to the 32-bit long range.
    static long DoubleToLong(double value);
    static QString NumToChinese(int number);
};
