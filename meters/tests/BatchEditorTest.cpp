// The batch editor: rows in the order given, read in groups of 50; rows without a room; a
// refusal part-way and the save that follows it.
#include "estate/editors/tests/EditorRun.h"
#include "meters/ReadMeterAddBatchDlg_MetA.h"
#include "meters/tests/MeterFixture.h"
#include "platform/testing/QueryText.h"

#include "controls/grid/GridEditContainer.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Adds two helpers to the meter fixture: one reads the grid as text, the other fills in readings.
// Both skip the fixed header rows, so row 0 in these tests is the first room.
class BatchEditor : public MeterFixture {
protected:
    using Dlg = CReadMeterAddBatchDlg_MetA;

    // One line per data row: district|building|room|previous|room id.
    static QStringList Rows(Dlg& editor) {
        QStringList rows;
        CCorvaneGrid& grid = editor.Grid();
        // The room id is the row's data, not a cell, so it is appended separately; a row without a
        // room ends in 0.
        for (int r = grid.GetFixRows(); r < grid.GetRows(); ++r)
            rows << QStringList{grid.GetCellValue(r, Dlg::COL_DISTRICT),
                                grid.GetCellValue(r, Dlg::COL_BUILDING),
                                grid.GetCellValue(r, Dlg::COL_ROOM),
                                grid.GetCellValue(r, Dlg::COL_PREV_VALUE),
                                QString::number(grid.GetRowData(r))}
                        .join('|');
        return rows;
    }
    // Sets the cell through the grid, without key presses in the cell's editor.
    static void Type(Dlg& editor, int dataRow, const QString& value) {
        editor.Grid().SetCellValue(editor.Grid().GetFixRows() + dataRow, Dlg::COL_VALUE, value);
    }
};

} // namespace

// With groups of 50, 120 rooms load as 50, 50 and 20, so the list crosses two group borders and
// ends in a part-filled group.
TEST_F(BatchEditor, HundredTwentyRoomsComeInTheirOrderAcrossThreeGroups) {
    // Rooms 101-220 of building 5 (三号楼, 南区), given last first; each read in 2006-01.
    QVector<long> rooms;
    // The ids run down from 220 to 101, so rows sorted by id would fail the comparison.
    for (int i = 0; i < 120; ++i) {
        const long id = 220 - i;
        Exec(
            QString("INSERT INTO Room (nID, sCode, nBuildingID, nBeds, nSex) VALUES (%1, 'R%1', 5, "
                    "2, 0)")
                .arg(id));
        // The reading equals the room id, so a previous value put in the wrong row shows up: room
        // 220 must show 220.0000.
        Reading(id, 1, 2006, 1, QByteArray::number(static_cast<int>(id)).constData());
        rooms << id;
    }
    Dlg editor;
    editor.m_nPeriodID = 2;
    editor.m_nMeterTypeID = 1;
    editor.m_arRoomID = rooms;
    QStringList rows;
    RunEditor(editor, [&] { rows = Rows(editor); });
    ASSERT_EQ(rows.size(), 120);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(rows[i], QString("南区|三号楼|R%1|%1.0000|%1").arg(rooms[i]));
}

// The end index is exclusive: (3, 5) adds rooms 9 and 10, and (0, 2) adds rooms 1 and 2. Room 3,
// at index 2, is in neither range and must not appear.
TEST_F(BatchEditor, GroupLoadAddsOnlyItsRoomsAfterTheRowsThere) {
    Dlg editor;
    editor.m_nPeriodID = 2;
    editor.m_nMeterTypeID = 1;
    editor.m_arRoomID = {1, 2, 3, 9, 10};
    RunEditor(editor, [&] {
        // Cuts the grid back to its header, so that the two calls below start without the rows
        // loaded on opening.
        editor.Grid().SetRows(1);
        editor.UpdateGridGroup(3, 5);
        editor.UpdateGridGroup(0, 2);
    });
    EXPECT_EQ(Rows(editor), (QStringList{"东区|二号楼|B101||9", "东区|二号楼|B102||10",
                                         "东区|一号楼|A101||1", "东区|一号楼|A102||2"}));
}

// The rows get 100 to 103 in order. Room 999 has blank cells and row id 0, so its 101 is reported
// and not stored. Room 2 stands in rows 1 and 4, and 103 from the later row replaces 100.
TEST_F(BatchEditor, UnknownAndTwiceListedRoomsEachKeepTheirOwnRow) {
    Reading(2, 1, 2006, 1, "50");
    Dlg editor;
    editor.m_nPeriodID = 2;
    editor.m_nMeterTypeID = 1;
    editor.m_arRoomID = {2, 999, 3, 2};
    QStringList rows;
    const EditorRun run = RunEditor(editor, [&] {
        rows = Rows(editor);
        for (int r = 0; r < 4; ++r)
            Type(editor, r, QString::number(100 + r));
        editor.OnTBSave_x();
    });
    EXPECT_EQ(rows, (QStringList{"东区|一号楼|A102|50.0000|2", "||||0", "东区|一号楼|A103||3",
                                 "东区|一号楼|A102|50.0000|2"}));
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(Texts(), QStringList{"有 1 行的房间不存在，这些行没有保存。"});
    // No reading for a room 0; the later row of room 2 is its value.
    EXPECT_EQ(testing_support::JoinedRows(
                  Connection(),
                  "SELECT nRoomID, decValue FROM ReadMeter WHERE nPeriodID=2 ORDER BY nRoomID",
                  u'='),
              "2=103.0000,3=102.0000");
}

// A save with no rows still counts as done: the editor closes with IDOK and reports saved data,
// although no reading is written.
TEST_F(BatchEditor, EmptyListShowsTheHeaderAndSavesNothing) {
    LogReadingWrites();
    Dlg editor;
    editor.m_nPeriodID = 2;
    editor.m_nMeterTypeID = 1;
    int rows = -1;
    QString header;
    const EditorRun run = RunEditor(editor, [&] {
        rows = editor.Grid().GetRows();
        for (int c = 1; c <= 5; ++c)
            header += editor.Grid().GetCellValue(0, c) + ' ';
        editor.OnTBSave_x();
    });
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(header, "分区 大楼 房间号 上次读数 本次读数 ");
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_TRUE(editor.IsSavedDataChange());
    EXPECT_EQ(Writes(), 0);
}

// The save works from the top and stops at the first refused row, keeping what it has written so
// far. The next save goes on from there without repeating the stored rows.
TEST_F(BatchEditor, RefusalInTheThirdRowKeepsTwoAndTheNextSaveWritesNothingTwice) {
    LogReadingWrites();
    Dlg editor;
    editor.m_nPeriodID = 3;
    editor.m_nMeterTypeID = 2;
    editor.m_arRoomID = {1, 2, 3, 4, 5};
    EditorRun run;
    long afterRefusal = -1, afterSecond = -1;
    QStringList messages;
    run = RunEditor(editor, [&] {
        // The thousands separator is accepted; the stored value is 1234.5000.
        Type(editor, 0, "1,234.5");
        Type(editor, 1, "20");
        Type(editor, 2, "abc");
        Type(editor, 3, "40");
        Type(editor, 4, "50");
        editor.OnTBSave_x();
        afterRefusal = Writes();
        messages = Texts();
        Type(editor, 2, "30");
        Type(editor, 4, "55"); // not written yet: the value typed last counts
        editor.OnTBSave_x();
        afterSecond = Writes();
    });
    // Rows 1 and 2 are written; row 4 holds a valid 40 but comes after the refused one, so it has
    // to wait.
    EXPECT_EQ(afterRefusal, 2);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("abc")) << messages[0].toStdString();
    EXPECT_EQ(afterSecond, 5); // rows 3 to 5 only
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(testing_support::JoinedRows(
                  Connection(), "SELECT nRoomID, decValue FROM ReadMeter ORDER BY nRoomID", u'='),
              "1=1234.5000,2=20.0000,3=30.0000,4=40.0000,5=55.0000");
}

// The first save writes 10 and stops at the empty second row. The second save must write 11 as
// well as 21, which makes three writes; skipping row 1 as already stored would leave 10 in the
// table.
TEST_F(BatchEditor, RowChangedAfterItWasWrittenIsWrittenAgain) {
    LogReadingWrites();
    Dlg editor;
    editor.m_nPeriodID = 3;
    editor.m_nMeterTypeID = 2;
    editor.m_arRoomID = {1, 2};
    RunEditor(editor, [&] {
        Type(editor, 0, "10");
        Type(editor, 1, "");
        editor.OnTBSave_x(); // row 2 refused: empty
        Type(editor, 0, "11");
        Type(editor, 1, "21");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(Writes(), 3);
    EXPECT_EQ(testing_support::JoinedRows(Connection(),
                                          "SELECT decValue FROM ReadMeter ORDER BY nRoomID"),
              "11.0000,21.0000");
}

// Room 1 does have a reading for January, so the blank previous value comes from the unknown
// period and not from a lack of data.
TEST_F(BatchEditor, PeriodThatNamesNoRowShowsNoPreviousReadings) {
    Reading(1, 1, 2006, 1, "50");
    Dlg editor;
    editor.m_nPeriodID = 99;
    editor.m_nMeterTypeID = 1;
    editor.m_arRoomID = {1};
    QStringList rows;
    RunEditor(editor, [&] { rows = Rows(editor); });
    EXPECT_EQ(rows, QStringList{"东区|一号楼|A101||1"});
}

// Runs three cases through the same two rows. The close question is answered with cancel, so a
// dialog that asks stays open and one that does not ask closes; stayedOpen therefore mirrors the
// expected question.
TEST_F(BatchEditor, ClosingAsksOnlyWhileATypedReadingIsNotStored) {
    struct Case {
        const char* name;
        const char* typed; // into the second row, nullptr: the focus only moves
        bool saveFirst;
        bool asks;
    };
    for (const Case& c : {Case{"the focus only moved", nullptr, false, false},
                          Case{"a reading typed", "42", false, true},
                          Case{"a reading typed and stored", "42", true, false}}) {
        SCOPED_TRACE(c.name);
        // The fixture outlives the loop's cases, so messages from the case before have to be
        // dropped.
        shown.clear();
        Dlg editor;
        editor.m_nPeriodID = 3;
        editor.m_nMeterTypeID = 2;
        editor.m_arRoomID = {1, 2};
        const EditorRun run = RunEditor(editor, [&] {
            CCorvaneGrid& grid = editor.Grid();
            // Moving the focus over two value cells without typing must not count as a change.
            grid.SetFocusCell(1, Dlg::COL_VALUE);
            grid.SetFocusCell(2, Dlg::COL_VALUE);
            if (c.typed) {
                // Types real keys into the cell's edit widget, so the reading is still in the open
                // editor when the dialog is told to save or close.
                auto* vess = static_cast<CGridEditVess*>(grid.GetEditVess());
                QTest::keyClicks(
                    qobject_cast<QLineEdit*>(vess->Item(Dlg::COL_VALUE)->Editor()->Widget()),
                    c.typed);
            }
            // The first row needs a value too, since an empty reading is refused and would stop
            // the save before the second row.
            if (c.saveFirst) {
                Type(editor, 0, "41");
                editor.OnTBSaveAndExit(); // closes through the close question's path
                return;
            }
            answers = {platform::IDCANCEL};
            editor.OnTBExit();
        });
        EXPECT_EQ(run.stayedOpen, c.asks);
        EXPECT_EQ(Texts(), c.asks ? QStringList{"数据已修改，是否保存？"} : QStringList{});
    }
}
