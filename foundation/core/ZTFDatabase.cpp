// ZTF: rights, opening and testing a data set.
#include "foundation/core/ComErrorMessage.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "platform/MessageBox.h"
#include "platform/db/DataSetGuard.h"
#include "platform/db/Recordset.h"

namespace {

db::RecordsetPtr OpenStatic(const QString& sql, db::ConnectionPtr& connection) {
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(sql, connection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
    return rs;
}

// A value of a connection string: one with ';', quotes or outer blanks goes in quotes, so a
// folder or password can never add a key of its own.
QString ConnectionValue(const QString& value) {
    const bool plain = !value.contains(';') && !value.contains('"') && !value.contains('\'') &&
                       value.trimmed() == value;
    if (plain)
        return value;
    return '"' + QString(value).replace('"', QLatin1String("\"\"")) + '"';
}

int ConnectFailed(const db::ComError& error, platform::MsgIcon icon) {
    const QString description =
        error.Description().isEmpty() ? error.ErrorMessage() : error.Description();
    platform::MessageBox(nullptr, QStringLiteral("连接数据库失败!\r\n错误信息:%1").arg(description),
                         QString(), icon);
    return 0;
}

// A System row's sValue as text; false when the row is missing or its value is NULL.
bool SystemValue(db::ConnectionPtr& connection, const char* key, QString& value) {
    db::RecordsetPtr rs = OpenStatic(
        QStringLiteral("SELECT * FROM System WHERE sKey='%1'").arg(QLatin1String(key)), connection);
    bool found = false;
    if (!rs->adoEOF) {
        const db::Variant v = rs->GetCollect("sValue");
        found = !v.IsNull();
        if (found)
            value = v.ToString();
    }
    rs->Close();
    return found;
}

} // namespace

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
        return date.toString(QStringLiteral("#yyyy-MM-dd#"));
    case 2:
        return date.toString(QStringLiteral("''yyyy-MM-dd''"));
    default:
        return QString();
    }
}

int ZTF::OpenDb(db::ConnectionPtr& connection, const QString& path) {
    const QString text = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=%1; "
                                        "Persist Security Info=False; "
                                        "Jet OLEDB:Database Password=%2")
                             .arg(ConnectionValue(path), ConnectionValue(db::DatabasePassword()));
    try {
        connection->Open(text, QString(), QString(), db::adConnectUnspecified);
        return 1;
    } catch (const db::ComError& e) {
        return ConnectFailed(e, platform::MsgIcon::None);
    }
}

int ZTF::OpenDb_Net(db::ConnectionPtr& connection, const QString& server, const QString& user,
                    const QString& catalog) {
    const QString text =
        QStringLiteral("Provider=SQLOLEDB.1; Persist Security Info=False;User ID=%1; "
                       "Password=%2; Data Source=%3; Initial Catalog=%4")
            .arg(ConnectionValue(user), ConnectionValue(ZTGetVariant().m_strPassword),
                 ConnectionValue(server), ConnectionValue(catalog));
    try {
        // The data layer knows no SQL Server provider: this always fails with its message.
        connection->Open(text, QString(), QString(), db::adConnectUnspecified);
        return 1;
    } catch (const db::ComError& e) {
        return ConnectFailed(e, platform::MsgIcon::Stop);
    }
}

int ZTF::DbTestAndGetVer(db::ConnectionPtr& connection, int& version) {
    try {
        QString name;
        QString versionText;
        if (!SystemValue(connection, "DataName", name) || name != QLatin1String("Hostiva") ||
            !SystemValue(connection, "DataVer", versionText)) {
            platform::MessageBox(nullptr, QStringLiteral("非套账文件。"), QString(),
                                 platform::MsgIcon::Stop);
            return 0;
        }
        if (!GetDbVer(versionText, version)) {
            platform::MessageBox(nullptr, QStringLiteral("无法识别的数据文件版本。"), QString(),
                                 platform::MsgIcon::Stop);
            return 0;
        }
        return 1;
    } catch (const db::ComError& e) {
        FatalComError(e);
    }
}
