// The choosers run modally as a caller runs them, answered by a timer started before the
// modal loop.
#include "foundation/core/SelDerurTreeListDlg.h"
#include "foundation/core/SelGradeTreeDlg.h"
#include "foundation/core/SelGradeTreeListDlg.h"
#include "foundation/core/SelListDlg.h"

#include "DataSetFixture.h"
#include "platform/MessageBox.h"

#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

// Query, order and columns are set in the constructor, so they are in place before DoModal opens
// the dialog. No condition is set, so both buildings are listed.
class BuildingChooser : public CSelListDlg {
public:
    explicit BuildingChooser(db::ConnectionPtr& connection) : CSelListDlg(connection) {
        m_strSQL = QStringLiteral("SELECT * FROM Building");
        m_strOrderBy = QStringLiteral("sCode");
        AddField("sCode", "编号", 60, 1, FieldText);
        AddField("sName", "名称", 120, 1, FieldText);
    }
};

// A room chooser as the estate editors build one: the house tree narrows the rooms.
class RoomChooser : public CSelDerurTreeListDlg {
public:
    explicit RoomChooser(db::ConnectionPtr& connection) : CSelDerurTreeListDlg(connection) {
        m_strSQL = QStringLiteral("SELECT Room.* FROM Room");
        m_strOrderBy = QStringLiteral("Room.sCode");
        AddField("sCode", "房间", 60, 1, FieldText);
    }
    std::vector<std::pair<short, long>> heard;

protected:
    // The base class sets the dialog up before the tree is filled. Filling it reports no
    // selection: the test finds the record still empty when the dialog is open.
    bool OnInitDialog() override {
        CSelDerurTreeListDlg::OnInitDialog();
        m_tree.CreateTree(true, false);
        return true;
    }
    // Turns the selected node into a condition and queries again. Type 0 is the root and lifts the
    // condition, type 3 is a building, and any other type is taken as a district, whose rooms are
    // found through its buildings. Node (1, 2) thus gives building 11 and its single room, 102.
    void OnSelChangedABC(short type, long id) override {
        heard.emplace_back(type, id);
        if (type == 0)
            m_strWhere.clear();
        else if (type == 3)
            m_strWhere = QStringLiteral("nBuildingID=%1").arg(id);
        else
            m_strWhere = QStringLiteral("nBuildingID IN (SELECT nID FROM Building WHERE "
                                        "nDistrictID=%1)")
                             .arg(id);
        // Changing m_strWhere alone does not touch the grid; the rows change only when the query
        // runs again.
        UpdateGrid();
    }
};

class SelDialogsTest : public DataSetFixture {
protected:
    void SetUp() override {
        DataSetFixture::SetUp();
        Exec("INSERT INTO District (nID, sCode, sName) VALUES (1, 'A', '东区')");
        Exec("INSERT INTO District (nID, sCode, sName) VALUES (2, 'B', '西区')");
        Exec(
            "INSERT INTO Building (nID, sCode, sName, nDistrictID) VALUES (10, '01', '一号楼', 1)");
        Exec(
            "INSERT INTO Building (nID, sCode, sName, nDistrictID) VALUES (11, '02', '二号楼', 2)");
        // Building 10 gets two rooms and building 11 one, so the counts 3, 2 and 1 tell the root,
        // building 10 and district 2 apart.
        Exec("INSERT INTO Room (nID, sCode, nBuildingID) VALUES (100, 'A101', 10)");
        Exec("INSERT INTO Room (nID, sCode, nBuildingID) VALUES (101, 'A102', 10)");
        Exec("INSERT INTO Room (nID, sCode, nBuildingID) VALUES (102, 'B201', 11)");
        Exec("UPDATE Department SET sName='总部' WHERE sGrade=''");
        // No nID is given here, so the tests take department ids from the tree instead of assuming
        // them.
        Exec("INSERT INTO Department (sCode, sName, sGrade) VALUES ('D1', '财务部', '00')");
        Exec("INSERT INTO Department (sCode, sName, sGrade) VALUES ('D2', '后勤部', '01')");
    }
    // Runs the dialog modally; the timer acts in its loop, then presses the button.
    template <class Dialog>
    int RunModal(Dialog& dlg, const std::function<void()>& act, int button) {
        bool acted = false;
        // The timer has to be started before DoModal, which blocks until the dialog closes. With
        // the dialog as its context, the callback is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, &dlg, [&] {
            acted = true;
            EXPECT_TRUE(dlg.isVisible());
            // A failing ASSERT inside act returns from that lambda only, so the steps below still
            // run and close the dialog.
            act();
            // Button 1 is OK and button 2 is Cancel. If the id gives no push button, the click is
            // skipped and the dialog is rejected below.
            if (auto* b = qobject_cast<QPushButton*>(dlg.GetDlgItem(button)))
                b->click();
            // Without this way out a refused OK would keep DoModal from returning; with it the
            // caller gets IDCANCEL and its check on the result fails instead of hanging.
            if (dlg.isVisible()) // OK refused: leave by Esc
                dlg.reject();
        });
        const int result = dlg.DoModal();
        EXPECT_TRUE(acted);
        return result;
    }
};

// Counts data rows only: the header is a fixed row, so an empty list gives 0.
int Rows(CCorvaneGrid& grid) {
    return grid.GetRows() - grid.GetFixRows();
}

} // namespace

TEST_F(SelDialogsTest, ListChooserListsAtOnceAndOkReturnsTheFocusRow) {
    BuildingChooser chooser(conn_);
    const int result = RunModal(
        chooser,
        [&] {
            EXPECT_EQ(Rows(chooser.m_grid), 2);
            // Row 0 is the header and column 0 comes before the fields, so cell (2, 2) is the
            // second building's second field, sName. Ordered by sCode, row 2 is building 11.
            EXPECT_EQ(chooser.m_grid.GetCellValue(2, 2), QStringLiteral("二号楼"));
            chooser.m_grid.SetFocusRow(2);
        },
        1);
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(chooser.GetSelID(), 11);
    EXPECT_EQ(chooser.m_nSelID, 11);
    EXPECT_EQ(chooser.GetCollect("sName"), QStringLiteral("二号楼"));
}

TEST_F(SelDialogsTest, OkWithoutAFocusRowStaysOpenAndCancelLeavesNoChoice) {
    BuildingChooser chooser(conn_);
    bool stayed = false;
    const int result = RunModal(
        chooser,
        [&] {
            // This first OK is pressed inside act, with no focus row set. RunModal then presses
            // Cancel, so the refusal has to be noted here, while the dialog is still open.
            qobject_cast<QPushButton*>(chooser.GetDlgItem(1))->click();
            stayed = chooser.isVisible();
        },
        2);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, platform::IDCANCEL);
    EXPECT_EQ(chooser.GetSelCount(), 0);
    EXPECT_EQ(chooser.GetSelID(), -1);
    EXPECT_EQ(chooser.m_nSelID, -1);
}

TEST_F(SelDialogsTest, HouseTreeChooserListsNothingUntilANodeNarrowsTheList) {
    RoomChooser chooser(conn_);
    const int result = RunModal(
        chooser,
        [&] {
            ASSERT_NE(chooser.m_tree.GetRootItem(), nullptr);
            // Nothing is queried on opening, although three rooms exist; the first selection in
            // the tree brings the first rows.
            EXPECT_EQ(Rows(chooser.m_grid), 0);
            EXPECT_TRUE(chooser.heard.empty());
            chooser.m_tree.SelectItem(chooser.m_tree.GetRootItem());
            EXPECT_EQ(Rows(chooser.m_grid), 3);
            // FindItem takes the id first and the type second, while OnSelChangedABC gets them the
            // other way round: this selection is recorded as {3, 10}.
            chooser.m_tree.SelectItem(chooser.m_tree.FindItem(10, 3));
            EXPECT_EQ(Rows(chooser.m_grid), 2);
            chooser.m_tree.SelectItem(chooser.m_tree.FindItem(2, 1));
            ASSERT_EQ(Rows(chooser.m_grid), 1);
            EXPECT_EQ(chooser.GetSelCount(), 0); // browsing chooses nothing
            // The list now holds only room 102 of district 2, so row 1 is the room that OK
            // returns.
            chooser.m_grid.SetFocusRow(1);
        },
        1);
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(chooser.heard, (std::vector<std::pair<short, long>>{{0, -1}, {3, 10}, {1, 2}}));
    EXPECT_EQ(chooser.GetSelID(), 102);
    EXPECT_EQ(chooser.GetCollect("sCode"), QStringLiteral("B201"));
}

TEST_F(SelDialogsTest, GradeTreeChooserReturnsTheChosenNodeOrNothing) {
    CSelGradeTreeDlg chooser(conn_, QStringLiteral("Department"));
    // The table has to be named before DoModal, since the tree is already filled when the timer
    // fires.
    chooser.m_tree.m_strTable = QStringLiteral("Department");
    const int result = RunModal(
        chooser,
        [&] {
            QTreeWidgetItem* root = chooser.m_tree.GetRootItem();
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(root->text(0), QStringLiteral("总部"));
            EXPECT_EQ(root->childCount(), 2);
            qobject_cast<QPushButton*>(chooser.GetDlgItem(1))->click(); // nothing selected
            EXPECT_TRUE(chooser.isVisible());
            // Children stand in code order, so child 1 is D2, after D1.
            chooser.m_tree.SelectItem(root->child(1));
        },
        1);
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(chooser.m_strSelCode, QStringLiteral("D2"));
    EXPECT_EQ(chooser.m_strSelName, QStringLiteral("后勤部"));
    EXPECT_GT(chooser.m_nSelID, 0);

    CSelGradeTreeDlg cancelled(conn_, QStringLiteral("Department"));
    cancelled.m_tree.m_strTable = QStringLiteral("Department");
    // A node is selected before Cancel, which shows that the selection alone does not reach
    // m_nSelID or m_strSelName; OK copies it there.
    EXPECT_EQ(
        RunModal(
            cancelled, [&] { cancelled.m_tree.SelectItem(cancelled.m_tree.GetRootItem()); }, 2),
        platform::IDCANCEL);
    EXPECT_EQ(cancelled.m_nSelID, -1);
    EXPECT_EQ(cancelled.m_strSelName, QString());
}

TEST_F(SelDialogsTest, GradeTreeListChooserHearsTheNodeIdAndItsTreeJoinsTheGroup) {
    // Tree and list read the same table here, so each node selected in the tree matches exactly
    // one row of the grid.
    struct PersonChooser : CSelGradeTreeListDlg {
        explicit PersonChooser(db::ConnectionPtr& c)
            : CSelGradeTreeListDlg(c, QStringLiteral("Department")) {
            m_tree.m_strTable = QStringLiteral("Department");
            m_tree.m_strRootText = QStringLiteral("所有部门");
            m_strSQL = QStringLiteral("SELECT * FROM Department");
            AddField("sName", "部门", 80, 1, FieldText);
        }
        void OnSelchangedGradeTree(long id) override {
            heard.push_back(id);
            // Filtering on the key leaves one row, so focus row 1 is the selected department and
            // GetSelID must equal the id that was heard.
            m_strWhere = QStringLiteral("nID=%1").arg(id);
            UpdateGrid();
        }
        std::vector<long> heard;
    } chooser(conn_);
    const int result = RunModal(
        chooser,
        [&] {
            QTreeWidgetItem* root = chooser.m_tree.GetRootItem();
            EXPECT_EQ(root->text(0), QStringLiteral("所有部门"));
            EXPECT_EQ(Rows(chooser.m_grid), 0);
            // The static call finds the open dialog's tree by its match type alone. It adds an
            // item without writing a row to the table, so the root goes from two children to
            // three.
            CGradeDbTreeCtrl::static_Match_AddItem(QStringLiteral("Department"),
                                                   chooser.m_tree.GetItemID(root), 77,
                                                   QStringLiteral("新部"), QStringLiteral("D9"));
            EXPECT_EQ(root->childCount(), 3);
            chooser.m_tree.SelectItem(root->child(0));
            chooser.m_grid.SetFocusRow(1);
        },
        1);
    EXPECT_EQ(result, platform::IDOK);
    // Only the selection is heard; adding item 77 reports nothing.
    ASSERT_EQ(chooser.heard.size(), 1u);
    EXPECT_EQ(chooser.GetSelID(), chooser.heard[0]);
    EXPECT_EQ(chooser.GetCollect("sName"), QStringLiteral("财务部"));
}
