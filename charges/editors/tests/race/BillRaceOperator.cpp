// One operator of the bill race: opens the data set, waits for the start file, then saves a
// new bill of person 1 in room 1 that collects the one certificate. Exit code 0 when the bill
// was stored, 3 when it was refused, 1 on a failure of the run itself.
#include "charges/editors/BillWriter.h"
#include "foundation/core/ZTF.h"
#include "platform/WallClock.h"
#include "platform/db/ComError.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 1;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const long cert = QString::fromLocal8Bit(argv[2]).toLong();
    const QString start = QString::fromLocal8Bit(argv[3]);
    db::ConnectionPtr connection = db::CreateConnection();
    if (ZTF::OpenDb(connection, path) != 1)
        return 1;
    for (int i = 0; i < 2000 && !QFile::exists(start); ++i)
        QThread::msleep(5);
    BillDraft draft;
    draft.dtBill = platform::WallClock(QDate(2006, 3, 1), QTime(10, 0));
    draft.nPersonID = 1;
    draft.nRoomID = 1;
    draft.lines.push_back({cert, QStringLiteral("1,200.00")});
    QString refusal;
    try {
        if (WriteBill(connection, draft, refusal))
            return 0;
    } catch (const db::ComError&) {
        return 1;
    }
    std::fprintf(stdout, "%s\n", refusal.toUtf8().constData());
    return 3;
}
