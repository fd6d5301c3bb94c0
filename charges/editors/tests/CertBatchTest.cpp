#include "charges/editors/LevyxCertBatchAddDlg_CCA.h"
#include "charges/editors/tests/ChargeFixture.h"
#include "estate/editors/tests/EditorRun.h"

namespace {

class CertBatch : public ChargeFixture {
protected:
    // Stays 1, 6 and 11 of the example, handed over in that order.
    void HandOver(CLevyxCertBatchAddDlg_CCA& dialog, long item = 2) {
        dialog.m_nItemID = item;
        dialog.m_listRecord = {
            {1, "2005-09-02", "", "朱伟超", "A101", "1"},
            {6, "2005-09-06", "", "赵飞", "A102", "1"},
            {11, "2005-09-10", "2006-01-20", "路人", "A103", "1"},
        };
    }
    long CertsOf(long item, long stay) {
        return Count(QString("SELECT COUNT(*) FROM LevyxCert WHERE nItemID=%1 AND nInOutID=%2")
                         .arg(item)
                         .arg(stay));
    }
};

} // namespace

TEST_F(CertBatch, ThreeRecordsShowInOrderAndEachGetsACertificateOfTheAmount) {
    CLevyxCertBatchAddDlg_CCA dialog;
    HandOver(dialog);
    QStringList rows;
    bool handedOverGone = false;
    const EditorRun run = RunEditor(dialog, [&] {
        handedOverGone = dialog.m_listRecord.empty();
        for (int row = 1; row < dialog.m_grid.GetRows(); ++row) {
            QStringList cells;
            for (int col = 1; col < 6; ++col)
                cells << dialog.m_grid.GetCellValue(row, col);
            rows << cells.join('|') + QString("#%1").arg(dialog.m_grid.GetRowData(row));
        }
        SetText(dialog, CLevyxCertBatchAddDlg_CCA::IDC_MONEY, "45.5");
        dialog.OnTBSave_x();
    });
    EXPECT_TRUE(handedOverGone);
    EXPECT_EQ(rows, (QStringList{"朱伟超|A101|1|2005-09-02|#1", "赵飞|A102|1|2005-09-06|#6",
                                 "路人|A103|1|2005-09-10|2006-01-20#11"}));
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM LevyxCert WHERE nItemID=2 AND decMoney=45.5 AND "
                    "bAcceptFinish=0 AND nInOutID IN (1, 6, 11)"),
              3);
}

TEST_F(CertBatch, RefusalOnTheSecondRowKeepsTheFirstStopsTheRestAndStillEndsWithOk) {
    AddCert(2, 6, "10"); // the second stay already has the item
    CLevyxCertBatchAddDlg_CCA dialog;
    HandOver(dialog);
    const EditorRun run = RunEditor(dialog, [&] {
        SetText(dialog, CLevyxCertBatchAddDlg_CCA::IDC_MONEY, "20");
        dialog.OnTBSave_x();
    });
    EXPECT_EQ(run.result, platform::IDOK);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith("第 2 行：")) << shown[0].text.toStdString();
    EXPECT_GT(shown[0].text.size(), QString("第 2 行：").size());
    EXPECT_EQ(CertsOf(2, 1), 1);
    EXPECT_EQ(CertsOf(2, 6), 1); // the old one only
    EXPECT_EQ(CertsOf(2, 11), 0);
}

TEST_F(CertBatch, EmptyAmountIsRefusedOnTheFirstRow) {
    CLevyxCertBatchAddDlg_CCA dialog;
    HandOver(dialog);
    RunEditor(dialog, [&] { dialog.OnTBSave_x(); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith("第 1 行：")) << shown[0].text.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM LevyxCert"), 0);
}

TEST_F(CertBatch, CloseAnsweredYesStoresButReportsCancel) {
    CLevyxCertBatchAddDlg_CCA dialog;
    HandOver(dialog, 3);
    answers = {platform::IDYES};
    const EditorRun run = RunEditor(dialog, [&] {
        SetText(dialog, CLevyxCertBatchAddDlg_CCA::IDC_MONEY, "8");
        dialog.OnTBExit();
    });
    EXPECT_EQ(Texts(), QStringList{"数据已修改，是否保存？"});
    EXPECT_EQ(run.result, platform::IDCANCEL);
    EXPECT_TRUE(dialog.IsSavedDataChange());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM LevyxCert WHERE nItemID=3"), 3);
}
