// The longest holds of the data set's write lock: the batch add of 1,000 rooms, the save of a
// bill of 20 lines and 5,000 batch certificates, each measured by the data layer's own count
// of its lock holds.
#include "bench/GeneratedDataSet.h"
#include "bench/SharedStateMain.h"
#include "charges/editors/BillWriter.h"
#include "charges/editors/LevyxCertBatchAddDlg_CCA.h"
#include "estate/editors/BatchAddRoomDlg_HsA.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "platform/WallClock.h"
#include "platform/db/WriteLock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace {

constexpr int kRooms = 1000;
constexpr int kBillLines = 20;
constexpr int kCertificates = 5000;

// 2,000 rooms in 40 buildings, 10,000 persons with one open stay each, and 20 open
// certificates of person 1 in room 1 to collect on a bill.
GeneratedDataSet& Files() {
    static GeneratedDataSet set(
        QStringLiteral("lockhold.hdb"),
        QStringLiteral(
            "BEGIN;"
            "INSERT INTO District (sCode, sName) VALUES ('01', '一区');"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n LIMIT 40) "
            "INSERT INTO Building (sCode, sName, nDistrictID) SELECT printf('B%03d', i), "
            "i || '号楼', 1 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n LIMIT 2000) "
            "INSERT INTO Room (sCode, nBuildingID, nBeds, nSex) SELECT printf('R%05d', i), "
            "1 + i % 40, 6, i % 2 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n LIMIT 10000) "
            "INSERT INTO Person (sCode, sName, nSex) SELECT printf('P%06d', i), '学生' || i, "
            "i % 2 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n LIMIT 10000) "
            "INSERT INTO InOut (nPersonID, nRoomID, nBed, dtIn, nInType) "
            "SELECT 1 + i, 1 + i / 5, i % 5, '2006-01-01 00:00:00', 1 FROM n;"
            "INSERT INTO LevyxItem (sName) VALUES ('住宿费'), ('水电费');"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n LIMIT %1) "
            "INSERT INTO LevyxCert (nItemID, nInOutID, decMoney, bAcceptFinish) "
            "SELECT 1, 1, 100 + i, 0 FROM n;"
            "COMMIT;")
            .arg(kBillLines));
    return set;
}

// Collects the lock holds of one measured step.
struct Holds {
    std::chrono::nanoseconds longest{0};
    std::chrono::nanoseconds total{0};
    Holds() {
        db::SetWriteHoldObserver([this](std::chrono::nanoseconds held) {
            longest = std::max(longest, held);
            total += held;
        });
    }
    ~Holds() { db::SetWriteHoldObserver({}); }
    void Report(benchmark::State& state) const {
        state.counters["longest_ms"] = std::chrono::duration<double, std::milli>(longest).count();
        state.counters["total_ms"] = std::chrono::duration<double, std::milli>(total).count();
    }
};

db::ConnectionPtr& OpenShared() {
    CZTVariant& shared = ZTGetVariant();
    if (shared.m_pConnection->GetState() != db::adStateOpen)
        ZTF::OpenDb(shared.m_pConnection, Files().path);
    shared.m_nOperatorID = 1;
    return shared.m_pConnection;
}

void BatchAddOf1000Rooms(benchmark::State& state) {
    db::ConnectionPtr& connection = OpenShared();
    for (auto _ : state) {
        CBatchAddRoomDlg_HsA dialog(nullptr);
        dialog.m_nBuildingID = 1;
        Holds holds;
        QTimer::singleShot(0, &dialog, [&dialog] {
            auto text = [&dialog](int id, const char* value) {
                qobject_cast<QLineEdit*>(dialog.GetDlgItem(id))->setText(QString::fromUtf8(value));
            };
            text(CBatchAddRoomDlg_HsA::IDC_PREFIX, "N");
            text(CBatchAddRoomDlg_HsA::IDC_START, "0001");
            text(CBatchAddRoomDlg_HsA::IDC_END, "1000");
            text(CBatchAddRoomDlg_HsA::IDC_BEDS, "4");
            qobject_cast<QComboBox*>(dialog.GetDlgItem(CBatchAddRoomDlg_HsA::IDC_SEX))
                ->setCurrentIndex(1);
            dialog.OnTBSave_x();
        });
        dialog.DoModal();
        holds.Report(state);
        state.PauseTiming();
        if (connection->Execute(QStringLiteral("DELETE FROM Room WHERE sCode LIKE 'N%'")) != kRooms)
            state.SkipWithError("the batch did not add every room");
        state.ResumeTiming();
    }
}
BENCHMARK(BatchAddOf1000Rooms)->Unit(benchmark::kMillisecond)->Iterations(3);

void BillOf20Lines(benchmark::State& state) {
    db::ConnectionPtr& connection = OpenShared();
    for (auto _ : state) {
        BillDraft draft;
        draft.dtBill = platform::WallClock(QDate(2006, 3, 1), QTime(9, 30));
        draft.nPersonID = 1;
        draft.nRoomID = 1;
        for (long cert = 1; cert <= kBillLines; ++cert)
            draft.lines.push_back({cert, QStringLiteral("%1.00").arg(100 + cert)});
        QString refusal;
        Holds holds;
        const bool stored = WriteBill(connection, draft, refusal);
        holds.Report(state);
        state.PauseTiming();
        if (!stored)
            state.SkipWithError(qPrintable(refusal));
        connection->Execute(QStringLiteral("DELETE FROM LevyxDet"));
        connection->Execute(QStringLiteral("DELETE FROM LevyxBill"));
        connection->Execute(QStringLiteral("UPDATE LevyxCert SET bAcceptFinish=0"));
        state.ResumeTiming();
    }
}
BENCHMARK(BillOf20Lines)->Unit(benchmark::kMillisecond)->Iterations(20);

void BatchOf5000Certificates(benchmark::State& state) {
    db::ConnectionPtr& connection = OpenShared();
    for (auto _ : state) {
        CLevyxCertBatchAddDlg_CCA dialog(nullptr);
        dialog.m_nItemID = 2;
        for (long stay = 1; stay <= kCertificates; ++stay)
            dialog.m_listRecord.push_back({stay, "2006-01-01", "", "学生", "R00001", "1"});
        Holds holds;
        QTimer::singleShot(0, &dialog, [&dialog] {
            qobject_cast<QLineEdit*>(dialog.GetDlgItem(CLevyxCertBatchAddDlg_CCA::IDC_MONEY))
                ->setText(QStringLiteral("12"));
            dialog.OnTBSave_x();
        });
        dialog.DoModal();
        holds.Report(state);
        state.PauseTiming();
        if (connection->Execute(QStringLiteral("DELETE FROM LevyxCert WHERE nItemID=2")) !=
            kCertificates)
            state.SkipWithError("the batch did not store every certificate");
        state.ResumeTiming();
    }
}
BENCHMARK(BatchOf5000Certificates)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return RunWithSharedState(argc, argv);
}
