// hostiva-datainfo [DATA-SET]: opens a data set as the program does and prints its data
// version and how many rows its main tables hold. Without an argument it opens the example
// data set beside the program (Data/Example.hdb).
#include "foundation/core/ZTF.h"
#include "platform/AppPath.h"
#include "platform/MessageBox.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

long CountOf(db::ConnectionPtr& connection, const QString& sql) {
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(sql, connection);
    const long count = rs->GetCollect(0).ToInt32();
    rs->Close();
    return count;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A command line has no windows: messages go to the error stream.
    platform::SetMessagePresenter([](const platform::MessageRequest& request) {
        std::fprintf(stderr, "%s\n", qPrintable(request.text));
        return platform::IDOK;
    });
    const QStringList args = app.arguments();
    const QString path = args.size() > 1 ? args[1] : platform::ProgramFolder() + "Data/Example.hdb";

    db::ConnectionPtr connection = db::CreateConnection();
    if (!ZTF::OpenDb(connection, path))
        return 1;
    int version = 0;
    if (!ZTF::DbTestAndGetVer(connection, version))
        return 1;
    std::printf("%s\n", qPrintable(QStringLiteral("数据集: %1").arg(path)));
    std::printf("%s\n", qPrintable(QStringLiteral("数据版本: %1").arg(version)));
    struct Count {
        const char* label;
        const char* sql;
    };
    const Count counts[] = {
        {"管理区", "SELECT COUNT(*) FROM District"},
        {"楼宇", "SELECT COUNT(*) FROM Building"},
        {"房间", "SELECT COUNT(*) FROM Room"},
        {"床位", "SELECT SUM(nBeds) FROM Room"},
        {"部门", "SELECT COUNT(*) FROM Department"},
        {"职务", "SELECT COUNT(*) FROM Job"},
        {"员工", "SELECT COUNT(*) FROM Person"},
        {"入住记录", "SELECT COUNT(*) FROM InOut"},
        {"在住", "SELECT COUNT(*) FROM InOut WHERE dtOut IS NULL"},
        {"套账用户", "SELECT COUNT(*) FROM Operator"},
    };
    try {
        for (const Count& c : counts)
            std::printf("%s\n", qPrintable(QStringLiteral("%1: %2")
                                               .arg(QString::fromUtf8(c.label))
                                               .arg(CountOf(connection, c.sql))));
    } catch (const db::ComError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    return 0;
}
