// Meter readings as a hostel office enters them in the running program: "抄表", the readings
// of one building entered in a batch, and their consumption since last month.
#include "controls/grid/GridEditContainer.h"
#include "estate/editors/EstateChoosers.h"
#include "meters/ReadMeterAddBatchDlg_MetA.h"
#include "outside/navigation/NavigationDlg_Nav.h"
#include "outside/navigation/ReadMeterDlg_Nav.h"
#include "shell/tests/ProgramRun.h"

using MetersRun = Program;

TEST_F(MetersRun, ReadingsOfABuildingEnteredInBatchShowTheirConsumption) {
    // Last month's water readings of 一号楼 (rooms 1-8): 100, 200, ... 800.
    const QDate last = QDate::currentDate().addMonths(-1);
    // Year and month come from one shifted date, so a run in January seeds December of the year
    // before.
    Exec(QString("INSERT INTO ReadMeterPeriod (nID, nYear, nMonth) VALUES (9, %1, %2)")
             .arg(last.year())
             .arg(last.month()));
    for (int room = 1; room <= 8; ++room)
        Exec(QString("INSERT INTO ReadMeter (nPeriodID, nMeterTypeID, nRoomID, decValue) VALUES "
                     "(9, 1, %1, %2)")
                 .arg(room)
                 .arg(room * 100));
    QStringList rows;
    // Run returns InitInstance's result, which is false here after the last step has closed the
    // main window. The steps run inside that call, so they may capture rows by reference.
    EXPECT_FALSE(Run(
        {Login(), OnMain([](CHostivaDlg& main) {
             auto* nav = dynamic_cast<CNavigationDlg_Nav*>(main.PageOf(0));
             QPushButton* entry = nav->EntryButton(kReadMeterEntry);
             // The click opens a modal window with its own event loop. Clicking at once would keep
             // this step from returning while that window is open, so the click waits for the
             // event loop.
             QTimer::singleShot(0, entry, [entry] { QTest::mouseClick(entry, Qt::LeftButton); });
             return true;
         }),
         OnModal<CReadMeterDlg_Nav>([](CReadMeterDlg_Nav& window) {
             window.MeterTypeBox()->setCurrentIndex(0); // 水表
             ClickToolbarItemLater(window.Toolbar(), CReadMeterDlg_Nav::ID_BATCH);
         }),
         OnModal<CSelBuildingDlg_HsA>([](CSelBuildingDlg_HsA& chooser) {
             chooser.m_grid.SetFocusRow(1); // A 一号楼
             chooser.accept();
         }),
         OnModal<CReadMeterAddBatchDlg_MetA>([](CReadMeterAddBatchDlg_MetA& editor) {
             // Typed cell by cell into the grid's own editor, as the user does.
             CCorvaneGrid& grid = editor.Grid();
             auto* vess = static_cast<CGridEditVess*>(grid.GetEditVess());
             // Row 0 holds the headings, so the readings start at row 1.
             for (int r = 1; r < grid.GetRows(); ++r) {
                 // The focus has to move first: the keys go to the line edit of the value column,
                 // which serves the focused row.
                 grid.SetFocusCell(r, CReadMeterAddBatchDlg_MetA::COL_VALUE);
                 auto* line = qobject_cast<QLineEdit*>(
                     vess->Item(CReadMeterAddBatchDlg_MetA::COL_VALUE)->Editor()->Widget());
                 // Row 3 gets 300 + 30 and ".5", that is 330.5; less last month's 300 this leaves
                 // the 30.5 expected for A103.
                 QTest::keyClicks(line, QString::number(r * 100 + r * 10) + ".5");
             }
             ClickToolbarItem(editor.m_wndToolbar, 7); // 保存
         }),
         OnModal<CReadMeterDlg_Nav>([&](CReadMeterDlg_Nav& window) {
             CCorvaneGrid& grid = window.Grid();
             for (int r = 1; r < grid.GetRows(); ++r)
                 rows << grid.GetCellValue(r, CReadMeterDlg_Nav::COL_ROOM) + "=" +
                             grid.GetCellValue(r, CReadMeterDlg_Nav::COL_DIFFERENCE);
             ClickToolbarItem(window.Toolbar(), CReadMeterDlg_Nav::ID_CLOSE);
         }),
         OnMain([](CHostivaDlg& main) {
             main.Action(platform::IDCANCEL)->trigger();
             return true;
         })}));
    EXPECT_EQ(rows, (QStringList{"A101=10.5", "A102=20.5", "A103=30.5", "A104=40.5", "A201=50.5",
                                 "A202=60.5", "A203=70.5", "A204=80.5"}));
    EXPECT_TRUE(messages_.empty()) << Texts().join('\n').toStdString();
    // Filtering by the current year and month leaves out the eight readings seeded for last month.
    EXPECT_EQ(One(QString("SELECT COUNT(*) FROM ReadMeter INNER JOIN ReadMeterPeriod ON "
                          "nPeriodID=ReadMeterPeriod.nID WHERE nYear=%1 AND nMonth=%2")
                      .arg(QDate::currentDate().year())
                      .arg(QDate::currentDate().month())),
              "8");
}
