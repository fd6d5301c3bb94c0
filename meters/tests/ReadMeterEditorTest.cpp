// The single reading editor: what it shows at opening, the previous reading as the room
// changes, and what it saves.
#include "estate/editors/tests/EditorRun.h"
#include "platform/testing/QueryText.h"
#include "meters/ReadMeterAeDlg_MetA.h"
#include "meters/tests/MeterFixture.h"

namespace {

class ReadingEditor : public MeterFixture {
protected:
    using Dlg = CReadMeterAeDlg_MetA;
};

} // namespace

TEST_F(ReadingEditor, PresetRoomShowsItsPreviousReadingAtOpening) {
    Reading(3, 2, 2005, 12, "1234.5");
    Dlg editor;
    editor.m_nPeriodID = 2; // 2006-02
    editor.m_nMeterTypeID = 2;
    editor.m_nRoomID = 3;
    QStringList texts;
    bool button = true;
    RunEditor(editor, [&] {
        for (int id : {Dlg::IDC_ROOM, Dlg::IDC_METER_TYPE, Dlg::IDC_PERIOD, Dlg::IDC_PREV_VALUE,
                       Dlg::IDC_PREV_PERIOD, Dlg::IDC_VALUE})
            texts << Text(editor, id);
        button = editor.RoomEdit().ButtonRect().Width() > 0;
    });
    EXPECT_EQ(texts, (QStringList{"A103", "电表", "2006-02", "1,234.5000", "2005-12", ""}));
    EXPECT_FALSE(button);
}

TEST_F(ReadingEditor, RoomTypedOrUnknownChangesThePreviousReading) {
    Reading(1, 1, 2006, 1, "88");
    Dlg editor;
    editor.m_nPeriodID = 3;
    editor.m_nMeterTypeID = 1;
    QString found, prevAfterUnknown, periodAfterUnknown;
    long roomAfterUnknown = 0;
    RunEditor(editor, [&] {
        editor.RoomEdit().setText("A101");
        editor.RoomEdit().QueryOnly();
        found = Text(editor, Dlg::IDC_PREV_VALUE) + "|" + Text(editor, Dlg::IDC_PREV_PERIOD);
        editor.RoomEdit().setText("Z999");
        editor.RoomEdit().QueryOnly();
        roomAfterUnknown = editor.m_nRoomID;
        prevAfterUnknown = Text(editor, Dlg::IDC_PREV_VALUE);
        periodAfterUnknown = Text(editor, Dlg::IDC_PREV_PERIOD);
    });
    EXPECT_EQ(found, "88.0000|2006-01");
    EXPECT_EQ(roomAfterUnknown, -1);
    EXPECT_EQ(prevAfterUnknown, "");
    EXPECT_EQ(periodAfterUnknown, "");
}

TEST_F(ReadingEditor, PeriodThatNamesNoRowGivesNoPreviousReading) {
    Reading(1, 1, 2006, 1, "88");
    Dlg editor;
    editor.m_nPeriodID = 99;
    editor.m_nMeterTypeID = 1;
    editor.m_nRoomID = 1;
    QString prev, period;
    const EditorRun run = RunEditor(editor, [&] {
        prev = Text(editor, Dlg::IDC_PREV_VALUE);
        period = Text(editor, Dlg::IDC_PERIOD);
    });
    EXPECT_TRUE(run.stayedOpen);
    EXPECT_EQ(prev, "");
    EXPECT_EQ(period, "");
}

TEST_F(ReadingEditor, NewReadingIsStoredWithoutItsSeparators) {
    Dlg editor;
    editor.m_nPeriodID = 3;
    editor.m_nMeterTypeID = 1;
    editor.m_nRoomID = 4;
    const EditorRun run = RunEditor(editor, [&] {
        SetText(editor, Dlg::IDC_VALUE, "12,345.5");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(run.result, platform::IDOK);
    ASSERT_GT(editor.m_nID, 0);
    EXPECT_EQ(testing_support::JoinedRows(
                  Connection(), QString("SELECT nPeriodID, nMeterTypeID, nRoomID, decValue FROM "
                                        "ReadMeter WHERE nID=%1")
                                    .arg(editor.m_nID)),
              "3|1|4|12345.5000");
}

TEST_F(ReadingEditor, StoredReadingLoadsAndChangesOnlyItsValue) {
    Reading(5, 1, 2006, 1, "900");
    const long id = Reading(5, 1, 2006, 2, "1234.5");
    Dlg editor;
    editor.m_nID = id;
    QStringList texts;
    bool roomReadOnly = false;
    const EditorRun run = RunEditor(editor, [&] {
        for (int id : {Dlg::IDC_ROOM, Dlg::IDC_METER_TYPE, Dlg::IDC_PERIOD, Dlg::IDC_PREV_VALUE,
                       Dlg::IDC_PREV_PERIOD, Dlg::IDC_VALUE})
            texts << Text(editor, id);
        roomReadOnly = editor.RoomEdit().isReadOnly();
        // Saved as loaded: the separators of the shown value never reach the table.
        editor.OnTBSave_x();
    });
    EXPECT_EQ(texts, (QStringList{"A201", "水表", "2006-02", "900.0000", "2006-01", "1,234.5000"}));
    EXPECT_TRUE(roomReadOnly);
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(editor.m_nRoomID, 5);
    EXPECT_EQ(testing_support::JoinedRows(
                  Connection(),
                  QString("SELECT nRoomID, nPeriodID, decValue FROM ReadMeter WHERE nID=%1").arg(id)),
              "5|2|1234.5000");
}

TEST_F(ReadingEditor, ReadingDeletedMeanwhileEndsTheEditorCancelled) {
    Dlg editor;
    editor.m_nID = 42;
    bool loopRan = false;
    const EditorRun run = RunEditor(editor, [&] { loopRan = true; });
    EXPECT_FALSE(loopRan);
    EXPECT_EQ(run.result, platform::IDCANCEL);
    EXPECT_EQ(Texts(), QStringList{"无法修改，数据已被删除。"});
}

TEST_F(ReadingEditor, RefusedValueKeepsTheEditorOpenOnTheValue) {
    for (const char* value : {"", "abc", "-5", "1.23456"}) {
        SCOPED_TRACE(value);
        shown.clear();
        Dlg editor;
        editor.m_nPeriodID = 3;
        editor.m_nMeterTypeID = 1;
        editor.m_nRoomID = 4;
        const EditorRun run = RunEditor(editor, [&] {
            SetText(editor, Dlg::IDC_VALUE, QString::fromUtf8(value));
            editor.OnTBSave_x();
        });
        EXPECT_TRUE(run.stayedOpen);
        EXPECT_EQ(run.focusID, Dlg::IDC_VALUE);
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ReadMeter"), 0);
    }
}
