// ZTF: rights, opening and testing a data set.
#include "foundation/core/ComErrorMessage.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "platform/MessageBox.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataSetGuard.h"
#include "platform/db/DataVersion.h"
#include "platform/db/Recordset.h"

namespace {

// Errors from Open pass to the caller, so each caller decides whether they are fatal.
db::RecordsetPtr OpenStatic(const QString& sql, db::ConnectionPtr& connection) {
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(sql, connection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
    return rs;
}

// Shows the error's description, or its general message when the description is empty. It returns
// 0 so that the open functions can pass the result straight on as their failure value.
int ConnectFailed(const db::ComError& error, platform::MsgIcon icon) {
    const QString description =
        error.Description().isEmpty() ? error.ErrorMessage() : error.Description();
    platform::MessageBox(nullptr, QStringLiteral("连接数据库失败!\r\n错误信息:%1").arg(description),
                         QString(), icon);
    return 0;
}

// A System row's sValue; false when the row is missing. A NULL value is read as it is.
bool SystemValue(db::ConnectionPtr& connection, const char* key, db::Variant& value) {
    db::RecordsetPtr rs = OpenStatic(
        QStringLiteral("SELECT * FROM System WHERE sKey='%1'").arg(QLatin1String(key)), connection);
    const bool found = !rs->adoEOF;
    if (found)
        value = rs->GetCollect("sValue");
    rs->Close();
    return found;
}

} // namespace

// The right is held when a matching row exists; the contents of the row are not looked at.
int ZTF::IsPurview(db::ConnectionPtr& connection, long operatorID, short right) {
    try {
        db::RecordsetPtr rs =
            OpenStatic(QStringLiteral("SELECT * FROM Purview WHERE nOpID=%1 AND nType=%2")
                           .arg(operatorID)
                           .arg(right),
                       connection);
        const bool granted = !rs->adoEOF;
        rs->Close();
        return granted ? 1 : 0;
    } catch (const db::ComError& e) {
        // Does not return, which is why no value follows.
        FatalComError(e);
    }
}

bool ZTF::SQL_SetIsNull(db::ConnectionPtr& connection, const QString& sql) {
    db::RecordsetPtr rs = connection->Execute(sql, nullptr, db::adCmdText);
    const bool empty = rs->adoEOF;
    rs->Close();
    return empty;
}

QString ZTF::SQLWhereDateStr(const QDateTime& date) {
    switch (ZTGetVariant().m_nDbType) {
    case 1:
        return date.date().toString(QStringLiteral("#yyyy-MM-dd#"));
    case 2:
        return date.date().toString(QStringLiteral("''yyyy-MM-dd''"));
    default:
        return QString();
    }
}

int ZTF::OpenDb(db::ConnectionPtr& connection, const QString& path) {
    try {
        // The file's password travels inside the connection string, so the user and password
        // arguments stay empty.
        connection->Open(db::MakeJetConnectionString(path, db::DatabasePassword()), QString(),
                         QString(), db::adConnectUnspecified);
        return 1;
    } catch (const db::ComError& e) {
        return ConnectFailed(e, platform::MsgIcon::None);
    }
}

int ZTF::OpenDb_Net(db::ConnectionPtr& connection, const QString& server, const QString& user,
                    const QString& catalog) {
    // Each value passes through ConnectionStringValue before it enters the text. All four go into
    // one arg call, which replaces in a single pass: a value that contains %3, such as a password,
    // is not taken for a placeholder.
    const QString text =
        QStringLiteral("Provider=SQLOLEDB.1; Persist Security Info=False;User ID=%1; "
                       "Password=%2; Data Source=%3; Initial Catalog=%4")
            .arg(db::ConnectionStringValue(user),
                 db::ConnectionStringValue(ZTGetVariant().m_strPassword),
                 db::ConnectionStringValue(server), db::ConnectionStringValue(catalog));
    try {
        connection->Open(text, QString(), QString(), db::adConnectUnspecified);
        return 1;
    } catch (const db::ComError& e) {
        return ConnectFailed(e, platform::MsgIcon::Stop);
    }
}

int ZTF::DbTestAndGetVer(db::ConnectionPtr& connection, int& version) {
    try {
        db::Variant name;
        db::Variant versionValue;
        // A data set without a version row is no data set; one whose version cannot be read
        // (NULL too) is a data set of a version this program does not know.
        if (!SystemValue(connection, "DataName", name) || name.IsNull() ||
            name.ToString() != QLatin1String(db::kDataName) ||
            !SystemValue(connection, "DataVer", versionValue)) {
            platform::MessageBox(nullptr, QStringLiteral("非套账文件。"), QString(),
                                 platform::MsgIcon::Stop);
            return 0;
        }
        if (!db::DataVersionOf(versionValue, version)) {
            platform::MessageBox(nullptr, QStringLiteral("无法识别的数据文件版本。"), QString(),
                                 platform::MsgIcon::Stop);
            return 0;
        }
        return 1;
    } catch (const db::ComError& e) {
        FatalComError(e);
    }
}
