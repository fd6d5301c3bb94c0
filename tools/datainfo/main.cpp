// hostiva-datainfo [DATA-SET]: opens a data set read-only, tests it as the program does and
// prints its data version and how many rows its main tables hold. Without an argument it says
// so and reads the example data set beside the program (Data/Example.hdb). The file keeps
// its bytes.
#include "data/DataVersions.h"
#include "foundation/core/ZTF.h"
#include "platform/AppPath.h"
#include "platform/FileNames.h"
#include "platform/MessageBox.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataSetGuard.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {

void Print(std::FILE* to, const QString& text) {
    std::fprintf(to, "%s\n", text.toUtf8().constData());
}

int Usage(std::FILE* to, int code) {
    Print(to, QStringLiteral("用法：hostiva-datainfo [数据集文件]\n"
                             "只读地打开数据集，显示它的数据版本和各类资料的数量；文件不被改动。\n"
                             "不指定文件时显示程序旁的示例数据集（Data/Example.hdb）。\n"
                             "  --help  显示本说明"));
    return code;
}

long CountOf(db::ConnectionPtr& connection, const QString& sql) {
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(sql, connection);
    const long count = rs->GetCollect(0).IsNull() ? 0 : rs->GetCollect(0).ToInt32();
    rs->Close();
    return count;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A command line has no windows: messages go to the error stream.
    platform::SetMessagePresenter([](const platform::MessageRequest& request) {
        Print(stderr, request.text);
        return platform::IDOK;
    });
    QString path;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return Usage(stdout, 0);
        if (argv[i][0] == '-' || !path.isEmpty())
            return Usage(stderr, 2);
        path = platform::FileNameFromSystem(QByteArray(argv[i]));
    }
    if (path.isEmpty()) {
        path = platform::ProgramFolder() + QStringLiteral("Data/Example.hdb");
        Print(stdout, QStringLiteral("未指定数据集文件，显示示例数据集。"));
    }

    db::ConnectionPtr connection = db::CreateConnection();
    try {
        connection->Open(
            db::MakeJetConnectionString(path, db::DatabasePassword(), QStringLiteral("Read")));
    } catch (const db::ComError& e) {
        Print(stderr, e.Description().isEmpty() ? e.ErrorMessage() : e.Description());
        return 1;
    }
    int version = 0;
    if (!ZTF::DbTestAndGetVer(connection, version))
        return 1;
    Print(stdout, QStringLiteral("数据集: %1").arg(path));
    Print(stdout, QStringLiteral("数据版本: %1").arg(version));
    struct Count {
        const char* label;
        const char* sql;
        int since; // the first data version with the table
    };
    // The departments' root ("全部部门", grade '') stands for all of them and is none itself.
    const Count counts[] = {
        {"宿舍分区", "SELECT COUNT(*) FROM District", 100},
        {"大楼", "SELECT COUNT(*) FROM Building", 100},
        {"房间", "SELECT COUNT(*) FROM Room", 100},
        {"床位", "SELECT SUM(nBeds) FROM Room", 100},
        {"部门", "SELECT COUNT(*) FROM Department WHERE sGrade <> ''", 100},
        {"职位", "SELECT COUNT(*) FROM Job", 200},
        {"员工", "SELECT COUNT(*) FROM Person", 100},
        {"入住记录", "SELECT COUNT(*) FROM InOut", 100},
        {"在住", "SELECT COUNT(*) FROM InOut WHERE dtOut IS NULL", 100},
        {"套账用户", "SELECT COUNT(*) FROM Operator", 100},
    };
    try {
        for (const Count& c : counts)
            // A version of its own (0 for six letters) says nothing about the tables.
            if (!datasets::IsDataVersion(version) || version >= c.since)
                Print(stdout, QStringLiteral("%1: %2")
                                  .arg(QString::fromUtf8(c.label))
                                  .arg(CountOf(connection, QString::fromUtf8(c.sql))));
    } catch (const db::ComError& e) {
        Print(stderr, e.Description());
        return 1;
    }
    return 0;
}
