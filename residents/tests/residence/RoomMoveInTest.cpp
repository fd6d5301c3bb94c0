/*
 * Drives the room move-in dialog against the fixture's database and compares what it shows, asks
 * and writes with exact values. Most tests set m_nRoomID, then hand RunEditor a callback that
 * names people in slots and calls OnTBSave_x. Widget state is copied into locals inside the
 * callback and checked after the run. Whether anything was written is judged from the InOut rows
 * or from Stays() taken before and after.
 */
#include "platform/testing/QueryText.h"
#include "residents/residence/RoomMoveInDlg_PsA.h"
#include "residents/tests/residence/ResidenceFixture.h"

#include <QLabel>

namespace {

class RoomMoveIn : public ResidenceFixture {
protected:
    // Which pattern show, as "1" for a shown and "0" for a hidden one.
    static QString ShownSlots(CRoomMoveInDlg_PsA& editor) {
        // A slot whose edit and label disagree gives '?', which no expected pattern contains, so a
        // half-hidden slot fails the comparison. isHidden() reports the widget's own hidden state
        // and does not depend on the dialog being on screen.
        QString pattern;
        for (int i = 0; i < CRoomMoveInDlg_PsA::kSlots; ++i) {
            const bool edit = !editor.SlotEdit(i).isHidden();
            const bool label = !editor.GetDlgItem(CRoomMoveInDlg_PsA::kSlotLabelIDs[i])->isHidden();
            pattern += edit && label ? '1' : edit || label ? '?' : '0';
        }
        return pattern;
    }
    void SetBeds(long room, int beds) {
        // Writes the Room row directly. The tests call it before they construct the editor, so the
        // bed count is in place whenever the dialog reads the room.
        Connection()->Execute(QString("UPDATE Room SET nBeds=%1 WHERE nID=%2").arg(beds).arg(room));
    }
};

} // namespace

TEST_F(RoomMoveIn, SlotsFollowTheRoomsBedsAndTheDialogShrinksToThem) {
    // The baseline is the height of a dialog that is constructed but never run, so no room's bed
    // count has shaped it yet.
    int fullHeight = 0;
    {
        CRoomMoveInDlg_PsA full;
        fullHeight = full.height();
    }
    struct Case {
        int beds;
        const char* shown;
        bool shorter;
    };
    // Four beds show the first four slots and shrink the dialog. Fourteen beds exceed the twelve
    // slots, so all twelve show at full height. With no beds every slot is hidden, yet the height
    // stays full.
    for (const Case& c : {Case{0, "000000000000", false}, Case{4, "111100000000", true},
                          Case{14, "111111111111", false}}) {
        SCOPED_TRACE(c.beds);
        SetBeds(29, c.beds);
        CRoomMoveInDlg_PsA editor;
        editor.m_nRoomID = 29;
        editor.m_strRoom = "E103(男)";
        QString pattern, room, label;
        int height = 0;
        RunEditor(editor, [&] {
            pattern = ShownSlots(editor);
            height = editor.height();
            room = Text(editor, CRoomMoveInDlg_PsA::IDC_ROOM);
            // Slot indexes start at 0 and captions at 1, so index 9 must read 床位10. The caption is
            // checked even in the cases where that slot is hidden.
            label = qobject_cast<QLabel*>(editor.GetDlgItem(CRoomMoveInDlg_PsA::kSlotLabelIDs[9]))
                        ->text();
        });
        EXPECT_EQ(pattern, c.shown);
        EXPECT_EQ(room, "E103(男)");
        EXPECT_EQ(label, "床位10");
        if (c.shorter)
            EXPECT_LT(height, fullHeight);
        else
            EXPECT_EQ(height, fullHeight);
    }
}

TEST_F(RoomMoveIn, RoomWithoutBedsSavesNothingAndCloses) {
    SetBeds(29, 0);
    CRoomMoveInDlg_PsA editor;
    editor.m_nRoomID = 29;
    const long stays = Stays();
    // With no beds there is no slot to fill, and saving still ends with IDOK rather than a
    // refusal.
    const EditorRun run = RunEditor(editor, [&] { editor.OnTBSave_x(); });
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(Stays(), stays);
}

TEST_F(RoomMoveIn, MissingRoomCancelsTheEditor) {
    CRoomMoveInDlg_PsA editor;
    // The room ID keeps its initial value and the callback does nothing, so the cancel and the
    // message do not come from any step of the test body.
    const EditorRun run = RunEditor(editor, [] {});
    EXPECT_EQ(run.result, platform::IDCANCEL);
    EXPECT_EQ(Texts(), QStringList{"房间不存在。"});
}

TEST_F(RoomMoveIn, OccupiedBedsShowTheirResidentReadOnlyAndAreNeverWritten) {
    CRoomMoveInDlg_PsA editor;
    editor.m_nRoomID = 2; // A102: bed 0 赵飞 (stay 6), bed 1 王勇 (stay 26)
    // Whole rows are captured before the run, so a change to any column that StayRow reads shows
    // up, not only a changed person or bed.
    const QString held0 = StayRow(6), held1 = StayRow(26);
    QString first;
    bool readOnly = false;
    long firstID = 0;
    const EditorRun run = RunEditor(editor, [&] {
        first = editor.SlotEdit(0).text();
        readOnly = editor.SlotEdit(0).isReadOnly() && editor.SlotEdit(1).isReadOnly() &&
                   !editor.SlotEdit(2).isReadOnly();
        // An occupied slot shows its resident as text but reports -1 as its person ID, which sets
        // it apart from a slot the operator has filled.
        firstID = editor.SlotPersonID(0);
        Name(editor.SlotEdit(2), "T012");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(first, "2005005 - 赵飞");
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(firstID, -1);
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(StayRow(6), held0);
    EXPECT_EQ(StayRow(26), held1);
    // The nID condition leaves out the two existing stays, 6 and 26. What remains is the new one:
    // person 42 in bed 2.
    EXPECT_EQ(RowText("SELECT nPersonID, nBed FROM InOut WHERE nRoomID=2 AND nID>51"), "42|2");
}

TEST_F(RoomMoveIn, NamedSlotsBecomeStaysOfTheirBedsInOneGo) {
    CRoomMoveInDlg_PsA editor;
    editor.m_nRoomID = 27; // E101, six free beds
    const EditorRun run = RunEditor(editor, [&] {
        Name(editor.SlotEdit(2), "T012");
        Name(editor.SlotEdit(5), "2005001"); // asked about A101, answered Yes
        SetText(editor, CRoomMoveInDlg_PsA::IDC_REMARK, "整间入住");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(Texts(), QStringList{"人员“朱伟超”已经入住在房间 A101 1号床位，是否重复入住到新"
                                   "的房间？"});
    // The slot index is stored as nBed unchanged: slot 2 gives "42:2" and slot 5 gives "1:5". The
    // single remark is repeated on both rows.
    EXPECT_EQ(testing_support::JoinedRows(Connection(),
                                          "SELECT nPersonID, nBed, sInRemark FROM InOut WHERE "
                                          "nRoomID=27 ORDER BY nBed",
                                          u':'),
              "42:2:整间入住,1:5:整间入住");
}

TEST_F(RoomMoveIn, RefusalOfTheSecondSlotRollsTheFirstBack) {
    CRoomMoveInDlg_PsA editor;
    editor.m_nRoomID = 27; // a male room
    const long stays = Stays();
    const EditorRun run = RunEditor(editor, [&] {
        // The acceptable person must sit in the lower slot. Were the refused one first, an
        // unchanged stay count would not show that an earlier write is undone.
        Name(editor.SlotEdit(2), "T012");
        Name(editor.SlotEdit(5), "2005002"); // 林慧, female
        editor.OnTBSave_x();
    });
    EXPECT_TRUE(run.stayedOpen);
    // The assertion ends the test here when no message was shown, because calling back() on an
    // empty container is undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, "房间E101是男性宿舍，女性人员“林慧”不能入住。");
    EXPECT_EQ(Stays(), stays);
}

TEST_F(RoomMoveIn, OnePersonInTwoSlotsIsRefusedBeforeAnythingIsWritten) {
    CRoomMoveInDlg_PsA editor;
    editor.m_nRoomID = 27;
    const long stays = Stays();
    const EditorRun run = RunEditor(editor, [&] {
        // The same person is entered once by number and once by name, so the duplicate can only be
        // found by comparing the resolved persons. The focus is expected on the later slot, index
        // 3, which the message calls 床位 4.
        Name(editor.SlotEdit(1), "2005001");
        Name(editor.SlotEdit(3), "朱伟超");
        editor.OnTBSave_x();
    });
    EXPECT_TRUE(run.stayedOpen);
    EXPECT_EQ(run.focusID, CRoomMoveInDlg_PsA::kSlotEditIDs[3]);
    // Refused before the other-residence question is asked.
    EXPECT_EQ(Texts(), QStringList{"床位 2和床位 4是同一人员“2005001 - 朱伟超”，一个人员只能入住"
                                   "一个床位。"});
    EXPECT_EQ(Stays(), stays);
}

TEST_F(RoomMoveIn, QuestionAnsweredNoWritesNothing) {
    // Set before the run so that the question about the second person is answered No. Slot 0 alone
    // would be acceptable, so the unchanged count shows that one No stops the whole save.
    answers = {platform::IDNO};
    CRoomMoveInDlg_PsA editor;
    editor.m_nRoomID = 27;
    const long stays = Stays();
    const EditorRun run = RunEditor(editor, [&] {
        Name(editor.SlotEdit(0), "T012");
        Name(editor.SlotEdit(1), "2005001");
        editor.OnTBSave_x();
    });
    EXPECT_TRUE(run.stayedOpen);
    EXPECT_EQ(Stays(), stays);
}
