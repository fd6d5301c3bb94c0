// The rooms page driven as its user drives it: opened in a window, "添加" clicked, the editor
// filled in by keyboard and saved from its own toolbar, the new room found selected.
#include "estate/editors/RoomAeDlg_HsA.h"
#include "estate/editors/tests/EstateFixture.h"
#include "estate/lists/RoomDlg_Hs.h"
#include "estate/lists/tests/PageRun.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Clicks the middle of the first item with this id, using its rectangle in toolbar coordinates.
// When the click opens a modal editor, this returns only after that editor closes, so the answer
// must be scheduled beforehand. An unknown id fails the test.
void ClickItem(BSimulateToolbar& toolbar, unsigned id) {
    for (int i = 0; i < toolbar.GetItemCount(); ++i)
        if (toolbar.ItemID(i) == id) {
            const QRect r = toolbar.ItemRect(i);
            QTest::mouseClick(&toolbar, Qt::LeftButton, {},
                              QPoint(r.x() + r.width() / 2, r.y() + r.height() / 2));
            return;
        }
    ADD_FAILURE() << "no toolbar item " << id;
}

// The click moves the focus here, and so out of the previous control, before the keys are sent.
// Text already in the control is not cleared.
void TypeInto(QWidget* control, const QString& text) {
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
    QTest::keyClicks(control, text);
}

class RoomsPage : public EstateFixture {};

} // namespace

TEST_F(RoomsPage, RoomAddedThroughTheEditorIsSelectedInTheGrid) {
    PageHost host;
    host.resize(1000, 700);
    host.show();
    CRoomDlg_Hs page(nullptr);
    ASSERT_TRUE(page.Create(&host));
    page.MoveWindow(0, 24, 1000, 676);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const int listed = page.m_grid.GetRows();

    bool answered = false;
    QString building;
    WhenModal<CRoomAeDlg_HsA>([&](CRoomAeDlg_HsA& editor) {
        answered = true;
        editor.activateWindow();
        // A failed assertion leaves just this lambda; WhenModal then closes the editor, so the
        // test does not hang.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        TypeInto(&editor.BuildingEdit(), "C");
        // Leaving the edit looks the typed code up exactly.
        TypeInto(editor.GetDlgItem(CRoomAeDlg_HsA::IDC_CODE), "C301");
        // Read after the code field took the focus: by then the typed "C" has become "C - 教工楼".
        building = editor.BuildingEdit().text();
        TypeInto(editor.GetDlgItem(CRoomAeDlg_HsA::IDC_BEDS), "3");
        auto* kind = qobject_cast<QComboBox*>(editor.GetDlgItem(CRoomAeDlg_HsA::IDC_SEX));
        kind->setCurrentIndex(2);
        ClickItem(editor.m_wndToolbar, 7); // "保存"
    });
    // Blocks until the editor has been answered and closed.
    ClickItem(page.m_wndToolbar, 1); // "添加"

    ASSERT_TRUE(answered);
    EXPECT_EQ(building, "C - 教工楼");
    const long id = Value("SELECT nID FROM Room WHERE sCode='C301'").ToInt32();
    ASSERT_GT(id, 0);
    // Building 3 is the one with code C, so the lookup chose the record as well as the text.
    EXPECT_EQ(Value(QString("SELECT nBuildingID FROM Room WHERE nID=%1").arg(id)).ToInt32(), 3);
    ASSERT_EQ(page.m_grid.GetRows(), listed + 1);
    const int row = page.m_grid.GetFocusRow();
    EXPECT_EQ(static_cast<long>(page.m_grid.GetRowData(row)), id);
    QList<int> selected;
    page.m_grid.GetRowSelect(selected);
    // The new row must be the sole selected one and also hold the focus.
    EXPECT_EQ(selected, QList<int>{row});
    // A focused row below the last fully visible one would be out of the user's sight.
    EXPECT_LE(row, page.m_grid.GetVisibleWholeBottomRow());
    EXPECT_EQ(page.m_grid.GetCellValue(row, 1), "C301");
    EXPECT_EQ(page.m_grid.GetCellValue(row, 3), "家庭");
    EXPECT_EQ(page.m_grid.GetCellValue(row, 5), "教工楼");
    EXPECT_TRUE(shown.empty());
}
