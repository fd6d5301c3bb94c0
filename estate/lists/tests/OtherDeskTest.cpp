// Another desk holding the data set's write lock for longer than the busy timeout: an editor's
// save, a page's delete and a batch add here are refused with the busy message, keep what the
// user typed, leave nothing of their own in the file, and succeed once the other desk is done.
#include "platform/testing/OtherDesk.h"
#include "estate/editors/BatchAddRoomDlg_HsA.h"
#include "estate/editors/RoomAeDlg_HsA.h"
#include "estate/editors/tests/EditorRun.h"
#include "estate/editors/tests/EstateFixture.h"
#include "estate/lists/RoomDlg_Hs.h"
#include "estate/lists/tests/PageRun.h"
#include "foundation/core/DatabaseWork.h"
#include "platform/db/WriteLock.h"

namespace {

// The other desk adds a district of its own while it holds the lock.
constexpr const char* kOtherDesksWork =
    "INSERT INTO District (sCode, sName) VALUES ('77', '他处新区')";

class OtherDeskWriting : public EstateFixture {
protected:
    void SetUp() override {
        m_previousTimeout = db::BusyTimeoutMs();
        db::SetBusyTimeoutMs(300);
        EstateFixture::SetUp();
        // Without the test server the server run skips: nothing to set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_path = DataSetName();
        // The shared connection was opened before the shorter timeout took effect.
        Connection()->Close();
        ASSERT_TRUE(OpenDataSet(Connection()));
    }
    void TearDown() override {
        EstateFixture::TearDown();
        db::SetBusyTimeoutMs(m_previousTimeout);
    }
    long OthersDistricts() { return Count("SELECT COUNT(*) FROM District WHERE sCode='77'"); }

    QString m_path;

private:
    int m_previousTimeout = 0;
};

TEST_F(OtherDeskWriting, RoomEditorSaysSoKeepsTheInputAndSavesAfterTheOtherDeskCommits) {
    CRoomAeDlg_HsA editor;
    editor.m_nBuildingID = 2;
    testing_support::OtherDesk other(m_path, kOtherDesksWork);
    ASSERT_TRUE(other.Holding());
    QString codeAfterRefusal;
    bool openAfterRefusal = false;
    // The whole exchange runs while the editor is open: a refused save, the other desk's commit,
    // then a second save with the same input and nothing typed again.
    const EditorRun run = RunEditor(editor, [&] {
        SetText(editor, CRoomAeDlg_HsA::IDC_CODE, "B309");
        SetText(editor, CRoomAeDlg_HsA::IDC_BEDS, "2");
        Combo(editor, CRoomAeDlg_HsA::IDC_SEX)->setCurrentIndex(1);
        editor.OnTBSave_x();
        // Visibility and text are copied now, since the second save closes the editor before the
        // checks below run.
        openAfterRefusal = editor.isVisible();
        codeAfterRefusal = Text(editor, CRoomAeDlg_HsA::IDC_CODE);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Room WHERE sCode='B309'"), 0);
        // Level 0 shows that the refused save left no transaction open, which the retry on this
        // same connection depends on.
        EXPECT_EQ(Connection()->TransactionLevel(), 0);
        ASSERT_TRUE(other.Commit());
        editor.OnTBSave_x();
    });
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(codeAfterRefusal, "B309");
    // A single message means the first save was refused and the second went through silently.
    EXPECT_EQ(Texts(), QStringList({BusyDataSetText()}));
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Room WHERE sCode='B309'"), 1);
    EXPECT_EQ(OthersDistricts(), 1);
}

TEST_F(OtherDeskWriting, PageDeleteIsRefusedAndTheRowStays) {
    PageHost host;
    CRoomDlg_Hs page(nullptr);
    ASSERT_TRUE(page.Create(&host));
    Connection()->Execute(
        "INSERT INTO Room (sCode, nBuildingID, nBeds, nSex) VALUES ('Z1', 2, 2, 1)");
    const long id = Value("SELECT nID FROM Room WHERE sCode='Z1'").ToInt32();
    // The room was inserted past the page, so the grid must be reloaded before its row can be
    // found.
    page.UpdateGrid(id);
    const int row = RowOf(page.m_grid, id);
    ASSERT_GT(row, 0);
    page.m_grid.SetFocusRow(row);
    {
        testing_support::OtherDesk other(m_path, kOtherDesksWork);
        ASSERT_TRUE(other.Holding());
        page.OnTBDelete(); // "是否删除选择的数据？" is answered Yes
        // The question comes before the write is tried, so the user confirms first and then learns
        // that the data set is busy.
        EXPECT_EQ(Texts(), QStringList({"是否删除选择的数据？", BusyDataSetText()}));
        EXPECT_GT(RowOf(page.m_grid, id), 0);
        EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM Room WHERE nID=%1").arg(id)), 1);
        // Ends the other desk's lock; the second delete below would otherwise be refused like the
        // first.
        ASSERT_TRUE(other.Commit());
    }
    // The row is looked up again by id instead of reusing the earlier number.
    page.m_grid.SetFocusRow(RowOf(page.m_grid, id));
    page.OnTBDelete();
    EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM Room WHERE nID=%1").arg(id)), 0);
    EXPECT_LT(RowOf(page.m_grid, id), 0);
    EXPECT_EQ(OthersDistricts(), 1);
}

// Q with 1 to 5 asks for five rooms, and a refused batch must leave none of them, not a part.
TEST_F(OtherDeskWriting, BatchAddWritesNothingWhileTheOtherDeskHoldsTheDataSet) {
    CBatchAddRoomDlg_HsA dialog;
    dialog.m_nBuildingID = 4;
    testing_support::OtherDesk other(m_path, kOtherDesksWork);
    ASSERT_TRUE(other.Holding());
    const EditorRun run = RunEditor(dialog, [&] {
        SetText(dialog, CBatchAddRoomDlg_HsA::IDC_PREFIX, "Q");
        SetText(dialog, CBatchAddRoomDlg_HsA::IDC_START, "1");
        SetText(dialog, CBatchAddRoomDlg_HsA::IDC_END, "5");
        Combo(dialog, CBatchAddRoomDlg_HsA::IDC_SEX)->setCurrentIndex(1);
        dialog.OnTBSave_x();
    });
    EXPECT_TRUE(run.stayedOpen);
    EXPECT_EQ(Texts(), QStringList({BusyDataSetText()}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Room WHERE sCode LIKE 'Q%'"), 0);
    // Here the other desk gives up instead of committing, so its own district must be missing as
    // well.
    ASSERT_TRUE(other.Rollback());
    EXPECT_EQ(OthersDistricts(), 0);
}

} // namespace
