#include "data/ServerDataSet.h"

#include "data/DataSetScripts.h"
#include "data/DataVersions.h"
#include "data/OperatorPassword.h"
#include "platform/db/ComError.h"
#include "platform/db/ServerCatalog.h"

#include <stdexcept>

namespace datasets {
namespace {

QString QuotedValue(const QString& value) {
    return u'\'' + QString(value).replace(u'\'', QLatin1String("''")) + u'\'';
}

void Fill(db::ServerAdminSession& catalog, DataSetContent content) {
    catalog.Run(QStringLiteral("BEGIN"), QStringLiteral("schema"));
    catalog.Run(ServerSchemaScript(kCurrentDataVersion), QStringLiteral("schema"));
    catalog.Run(QStringLiteral("INSERT INTO System (sKey, sValue) VALUES ('DataVer', '%1'), "
                               "('DataName', '%2')")
                    .arg(DataVerText(kCurrentDataVersion), QLatin1String(kDataName)),
                QStringLiteral("version rows"));
    if (content != DataSetContent::Empty)
        for (const QString& script : DefaultRowsScripts(kCurrentDataVersion))
            catalog.Run(script, QStringLiteral("default rows"));
    if (content == DataSetContent::Example)
        catalog.Run(ExampleRowsScript(), QStringLiteral("example rows"));
    for (const QString& id : catalog.Column(QStringLiteral(
             "SELECT nID FROM Operator WHERE sPwdHash IS NULL OR sPwdHash = '' ORDER BY nID"))) {
        const OperatorPasswordHash h = HashOperatorPassword(QString());
        catalog.Run(
            QStringLiteral("UPDATE Operator SET sPwdSalt = %1, sPwdHash = %2 WHERE nID = %3")
                .arg(QuotedValue(h.salt), QuotedValue(h.hash), id),
            QStringLiteral("operator passwords"));
    }
    catalog.AlignIdentities();
    catalog.Run(QStringLiteral("COMMIT"), QStringLiteral("schema"));
}

} // namespace

QString ServerSchemaScript(int version) {
    const QString schema = SchemaScript(version);
    return schema.isEmpty() ? schema : db::ServerSchemaOf(schema);
}

void CreateServerDataSet(const db::ServerAddress& address, const QString& catalog,
                         DataSetContent content) {
    try {
        db::CreateServerCatalog(address, catalog);
        try {
            db::ServerAdminSession session(address, catalog);
            Fill(session, content);
        } catch (...) {
            try {
                db::DropServerCatalog(address, catalog); // no half-made data set stays behind
            } catch (const db::ComError&) {
                // The first failure is the one to report.
            }
            throw;
        }
    } catch (const db::ComError& e) {
        throw std::runtime_error(e.Description().toStdString());
    }
}

} // namespace datasets
