// The readings window of the entry "抄表": the listed readings of a period and meter type, and
// its toolbar.
#include "estate/editors/EstateChoosers.h"
#include "meters/ReadMeterAddBatchDlg_MetA.h"
#include "meters/ReadMeterAeDlg_MetA.h"
#include "meters/RoomCFDlg_MetA.h"
#include "meters/tests/MeterFixture.h"
#include "outside/navigation/NavigationDlg_Nav.h"
#include "outside/navigation/ReadMeterDlg_Nav.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// DoModal blocks until the window closes, so a test hands Run a list of steps, each for the type
// of window it acts on. Steps copy what they see into locals of the test, which are checked after
// Run has returned.
class ReadingsWindow : public MeterFixture {
protected:
    using Win = CReadMeterDlg_Nav;

    // room|previous period|previous|current|difference, one line per row.
    static QStringList Rows(Win& window) {
        QStringList rows;
        CCorvaneGrid& grid = window.Grid();
        // Starts below the fixed heading rows, so an empty list gives no lines at all.
        for (int r = grid.GetFixRows(); r < grid.GetRows(); ++r) {
            QStringList cells;
            for (int c = Win::COL_ROOM; c <= Win::COL_DIFFERENCE; ++c)
                cells << grid.GetCellValue(r, c);
            rows << cells.join('|');
        }
        return rows;
    }
    // typeIndex is the position in the box, not the ID: position 0 shows the readings stored with
    // type 1. Months count from 0 in their box, so February is index 1. The tests read the rows
    // straight afterwards, which relies on the window listing anew whenever a choice changes.
    static void Choose(Win& window, int year, int month, int typeIndex) {
        window.YearBox()->setValue(year);
        window.MonthBox()->setCurrentIndex(month - 1);
        window.MeterTypeBox()->setCurrentIndex(typeIndex);
    }
    // Leaves the focus where it was when no row shows the code.
    static void FocusRoom(Win& window, const QString& code) {
        CCorvaneGrid& grid = window.Grid();
        for (int r = grid.GetFixRows(); r < grid.GetRows(); ++r)
            if (grid.GetCellValue(r, Win::COL_ROOM) == code)
                grid.SetFocusRow(r);
    }
    void Run(Win& window, std::vector<ModalDriver::Step> steps) {
        RunSteps(
            window, [&window] { window.DoModal(); }, std::move(steps));
    }
    // Runs act once control is back in the event loop. A step that opens an editor must return
    // first, because the editor blocks its caller and the next step has to handle it.
    static void Later(std::function<void()> act) { QTimer::singleShot(0, act); }
};

} // namespace

TEST_F(ReadingsWindow, WithoutRightElevenNothingOpens) {
    ZTGetVariant().m_nOperatorID = 77;
    Win window;
    // No steps are needed: a refused window returns at once, whereas an opened one would block
    // here.
    EXPECT_EQ(window.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(Texts(), QStringList{"您没有查看物品的权限。"});
}

TEST_F(ReadingsWindow, ListsThePeriodsReadingsInEstateOrderWithTheirConsumption) {
    // The rooms are saved out of order, 9 before 1 and 2 before 1, so the expected order cannot
    // come from the order of saving.
    Reading(9, 1, 2006, 1, "9990");
    Reading(1, 1, 2006, 1, "100");
    Reading(9, 1, 2006, 2, "5");
    Reading(2, 1, 2006, 2, "1234.5");
    Reading(1, 1, 2006, 2, "120");
    Reading(1, 2, 2006, 2, "7"); // another meter type
    QStringList water, electricity, march;
    Win window;
    Run(window, {On<Win>([&](Win& w) {
            Choose(w, 2006, 2, 0);
            water = Rows(w);
            Choose(w, 2006, 2, 1);
            electricity = Rows(w);
            // No reading was saved for March, so the list stays empty although the rooms have
            // February readings.
            Choose(w, 2006, 3, 0);
            march = Rows(w);
        })});
    // A101 used 120 - 100 = 20. A102 has no earlier reading, so its previous period, previous
    // value and difference are blank. B101 fell from 9990 to 5, which counts as a meter that
    // passed 9999 and began again: 10000 - 9990 + 5 = 15.
    EXPECT_EQ(water, (QStringList{"A101|2006-01|100.0000|120.0000|20", "A102|||1,234.5000|",
                                  "B101|2006-01|9,990.0000|5.0000|15"}));
    // The January water reading of the same room is not taken as the previous one, since types are
    // kept apart.
    EXPECT_EQ(electricity, QStringList{"A101|||7.0000|"});
    EXPECT_TRUE(march.isEmpty());
}

TEST_F(ReadingsWindow, AddMakesThePeriodOnlyWhenAReadingIsSaved) {
    // -1 can be no count, so a step that never ran fails the check.
    long periodsAfterCancel = -1;
    QStringList rows;
    QString focusRoom;
    Win window;
    Run(window, {On<Win>([&](Win& w) {
                     Choose(w, 2007, 5, 0);
                     Later([&w] { w.OnAdd(); });
                 }),
                 On<CReadMeterAeDlg_MetA>([&](CReadMeterAeDlg_MetA& editor) { editor.OnTBExit(); }),
                 On<Win>([&](Win& w) {
                     // Counted between the two editors: the first was left without saving, the
                     // second has not yet opened.
                     periodsAfterCancel = Count("SELECT COUNT(*) FROM ReadMeterPeriod");
                     Later([&w] { w.OnAdd(); });
                 }),
                 On<CReadMeterAeDlg_MetA>([&](CReadMeterAeDlg_MetA& editor) {
                     editor.RoomEdit().setText("A203");
                     editor.RoomEdit().QueryOnly();
                     qobject_cast<QLineEdit*>(editor.GetDlgItem(CReadMeterAeDlg_MetA::IDC_VALUE))
                         ->setText("66");
                     editor.OnTBSave_x();
                 }),
                 On<Win>([&](Win& w) {
                     rows = Rows(w);
                     // The new reading should hold the focus once the list is loaded again.
                     focusRoom = w.Grid().GetCellValue(w.Grid().GetFocusRow(), Win::COL_ROOM);
                 })});
    // The data set has 3 periods of its own, so the cancelled editor left none behind for May
    // 2007.
    EXPECT_EQ(periodsAfterCancel, 3);
    EXPECT_EQ(rows, QStringList{"A203|||66.0000|"});
    EXPECT_EQ(focusRoom, "A203");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ReadMeterPeriod WHERE nYear=2007 AND nMonth=5"), 1);
}

TEST_F(ReadingsWindow, EditAndDeleteWorkOnTheFocusRowAndAskBeforeDeleting) {
    Reading(1, 1, 2006, 2, "120");
    Reading(2, 1, 2006, 2, "130");
    QStringList noRow, afterEdit, afterNo, afterYes;
    Win window;
    Run(window, {On<Win>([&](Win& w) {
                     Choose(w, 2006, 2, 0);
                     // Without a focus row both calls only show a message, which is answered at
                     // once, so they can run directly inside the step.
                     w.Grid().SetFocusRow(-1);
                     w.OnEdit();
                     w.OnDelete();
                     noRow = Texts();
                     FocusRoom(w, "A102");
                     Later([&w] { w.OnEdit(); });
                 }),
                 On<CReadMeterAeDlg_MetA>([&](CReadMeterAeDlg_MetA& editor) {
                     qobject_cast<QLineEdit*>(editor.GetDlgItem(CReadMeterAeDlg_MetA::IDC_VALUE))
                         ->setText("135");
                     editor.OnTBSave_x();
                 }),
                 On<Win>([&](Win& w) {
                     afterEdit = Rows(w);
                     FocusRoom(w, "A101");
                     // The answer to the next question; the delete opens no editor and needs no
                     // delay.
                     answers = {platform::IDNO};
                     w.OnDelete();
                     afterNo = Rows(w);
                     // The focus is set again so that the second delete aims at the same room
                     // whatever the first one left in focus.
                     FocusRoom(w, "A101");
                     answers = {platform::IDYES};
                     w.OnDelete();
                     afterYes = Rows(w);
                 })});
    EXPECT_EQ(noRow,
              (QStringList{"请在表格中选择需要修改的记录。", "请在表格中选择需要删除的记录。"}));
    EXPECT_EQ(afterEdit, (QStringList{"A101|||120.0000|", "A102|||135.0000|"}));
    EXPECT_EQ(afterNo, afterEdit);
    EXPECT_EQ(afterYes, QStringList{"A102|||135.0000|"});
    // The first two messages came from the calls without a row. Two questions follow, one for each
    // delete, and the saved edit added no message.
    EXPECT_EQ(Texts().mid(2), (QStringList{"是否删除选择的数据？", "是否删除选择的数据？"}));
}

TEST_F(ReadingsWindow, BatchEntryTakesTheRoomsOfTheChosenBuildingInOrder) {
    // An earlier gas reading for D101 alone, so that one batch row has a previous value and the
    // others have none.
    Reading(21, 3, 2006, 2, "10");
    QStringList batchRooms, rows;
    Win window;
    Run(window, {On<Win>([&](Win& w) {
                     Choose(w, 2006, 3, 2); // 燃气表
                     Later([&w] { w.OnBatch(); });
                 }),
                 On<CSelBuildingDlg_HsA>([&](CSelBuildingDlg_HsA& chooser) {
                     for (int r = 1; r < chooser.m_grid.GetRows(); ++r)
                         if (chooser.m_grid.GetRowData(r) == 4) // D 单身公寓
                             chooser.m_grid.SetFocusRow(r);
                     chooser.accept();
                 }),
                 On<CReadMeterAddBatchDlg_MetA>([&](CReadMeterAddBatchDlg_MetA& editor) {
                     CCorvaneGrid& grid = editor.Grid();
                     for (int r = 1; r < grid.GetRows(); ++r) {
                         batchRooms << grid.GetCellValue(r, CReadMeterAddBatchDlg_MetA::COL_ROOM);
                         // Every row gets its own value, 11 in row 1 up to 16 in row 6, so a value
                         // saved to the wrong room would show.
                         grid.SetCellValue(r, CReadMeterAddBatchDlg_MetA::COL_VALUE,
                                           QString::number(10 + r));
                     }
                     editor.OnTBSave_x();
                 }),
                 On<Win>([&](Win& w) { rows = Rows(w); })});
    EXPECT_EQ(batchRooms, (QStringList{"D101", "D102", "D103", "D201", "D202", "D203"}));
    // Stops the test here when the count is wrong, because the indexes below would run past the
    // end.
    ASSERT_EQ(rows.size(), 6);
    // 11 - 10 = 1 against February; D203 has nothing earlier, so its previous columns and
    // difference are blank.
    EXPECT_EQ(rows[0], "D101|2006-02|10.0000|11.0000|1");
    EXPECT_EQ(rows[5], "D203|||16.0000|");
}

TEST_F(ReadingsWindow, TemplatesButtonOpensTheTemplateList) {
    QString title;
    Win window;
    Run(window, {On<Win>([&](Win& w) { Later([&w] { w.OnTemplates(); }); }),
                 On<CRoomCFDlg_MetA>([&](CRoomCFDlg_MetA& list) {
                     title = list.windowTitle();
                     // Closing the list lets the OnTemplates call that waits on it return.
                     list.reject();
                 })});
    EXPECT_EQ(title, "计费模板");
}

TEST_F(ReadingsWindow, NavigationEntryRunsTheWindow) {
    // A plain widget that opens no pages, so the window can only come from the navigation running
    // it itself.
    QWidget host;
    CNavigationDlg_Nav nav;
    nav.Create(&host);
    QString title;
    // The driver must exist before the click, which blocks until the window closes. The step
    // reports whether it met the readings window and leaves any other window alone.
    ModalDriver driver({[&](QWidget* w) {
        auto* win = qobject_cast<CReadMeterDlg_Nav*>(w);
        if (win) {
            title = win->windowTitle();
            win->reject();
        }
        return win != nullptr;
    }});
    QPushButton* entry = nav.EntryButton(kReadMeterEntry);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->text(), "抄表");
    entry->click();
    EXPECT_EQ(title, "抄表");
    nav.DestroyWindow();
}
