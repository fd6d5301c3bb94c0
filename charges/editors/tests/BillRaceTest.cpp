// Two operators in two processes save a bill for the same open certificate at the same moment:
// exactly one bill collects it, the other is refused and leaves nothing behind.
#include "charges/editors/tests/ChargeFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

namespace {
class BillRace : public ChargeFixture {};
} // namespace

TEST_F(BillRace, TwoProcessesSavingOneCertificateGiveItToExactlyOneBill) {
    // The operators work on a data set of their own with one open certificate in it.
    const QString data = ZTGetVariant().m_strAppPath + "race.hdb";
    ASSERT_TRUE(QFile::copy(ExampleFile(), data));
    db::ConnectionPtr check = db::CreateConnection();
    ASSERT_EQ(ZTF::OpenDb(check, data), 1);
    long cert = -1;
    {
        CLevyxCertTable certs(check);
        ASSERT_EQ(certs.Add(cert, 1, 1, "1200"), 1);
    }
    const QString start = ZTGetVariant().m_strAppPath + "start";
    const QString helper = QStringLiteral(HOSTIVA_BIN_DIR) + "/levora-bill-race-operator";

    QProcess first, second;
    for (QProcess* p : {&first, &second})
        p->start(helper, {data, QString::number(cert), start});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(second.waitForStarted());
    QFile(start).open(QIODevice::WriteOnly);
    ASSERT_TRUE(first.waitForFinished(30000));
    ASSERT_TRUE(second.waitForFinished(30000));
    std::vector<int> codes = {first.exitCode(), second.exitCode()};
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int>{0, 3}));
    const QString refused =
        QString::fromUtf8((first.exitCode() == 3 ? first : second).readAllStandardOutput())
            .trimmed();
    EXPECT_EQ(refused, "第1行：该收费凭证已在其他收费单中收取。");

    auto count = [&](const QString& sql) {
        db::RecordsetPtr rs = check->Execute(sql, nullptr, db::adCmdText);
        const long n = rs->GetCollect(0).ToInt32();
        rs->Close();
        return n;
    };
    EXPECT_EQ(count("SELECT COUNT(*) FROM LevyxBill"), 1);
    EXPECT_EQ(count(QString("SELECT COUNT(*) FROM LevyxDet WHERE nCertID=%1").arg(cert)), 1);
    EXPECT_EQ(
        count(QString("SELECT COUNT(*) FROM LevyxCert WHERE nID=%1 AND bAcceptFinish=1").arg(cert)),
        1);
    check->Close();
}
