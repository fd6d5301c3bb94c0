/*
 * Checks how the residence dialogs take over a person from another dialog, either one just added
 * in the person editor or one picked in the chooser. Each expected answer is queued before the
 * button handler is called, because the dialog it opens is modal and blocks the caller. The tests
 * then check the displayed text and the person ID behind it.
 */
#include "residents/persons/PersonAeDlg_PsA.h"
#include "residents/persons/SelPersonDlg_PsA.h"
#include "residents/residence/MoveInAeDlg_PsA.h"
#include "residents/residence/RoomMoveInDlg_PsA.h"
#include "residents/tests/residence/ResidenceFixture.h"

namespace {

class PersonHandOff : public ResidenceFixture {};

} // namespace

TEST_F(PersonHandOff, LinkAddsAPersonAndPutsThemIntoTheMoveInEditor) {
    CMoveInAeDlg_PsA editor;
    editor.m_nRoomID = 5;
    editor.m_nBed = 2;
    QString person, remark;
    const EditorRun run = RunEditor(editor, [&] {
        SetText(editor, CMoveInAeDlg_PsA::IDC_REMARK, "新生报到");
        AnswerModal<CPersonAeDlg_PsA>([](CPersonAeDlg_PsA& added) {
            SetText(added, CPersonAeDlg_PsA::IDC_CODE, "2009001");
            SetText(added, CPersonAeDlg_PsA::IDC_NAME, "新同学");
            added.OnTBSave_x();
        });
        editor.OnStaticAddPerson();
        person = Text(editor, CMoveInAeDlg_PsA::IDC_PERSON);
        remark = Text(editor, CMoveInAeDlg_PsA::IDC_REMARK);
        editor.OnTBSave_x();
    });
    const long added = Value("SELECT nID FROM Person WHERE sCode='2009001'").ToInt32();
    // The example data holds 42 persons with IDs up to 42, so a higher ID marks the new one; a
    // failed lookup stops the test here.
    ASSERT_GT(added, 42);
    EXPECT_EQ(person, "2009001 - 新同学");
    EXPECT_EQ(remark, "新生报到"); // typed input survives the person editor
    EXPECT_EQ(editor.PersonID(), added);
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(RowText(QString("SELECT nRoomID, nBed FROM InOut WHERE nPersonID=%1").arg(added)),
              "5|2");
}

TEST_F(PersonHandOff, PersonEditorClosedWithoutSavingChangesNothing) {
    CMoveInAeDlg_PsA editor;
    editor.m_nID = 8;
    QString person;
    long personID = 0;
    RunEditor(editor, [&] {
        AnswerModal<CPersonAeDlg_PsA>([](CPersonAeDlg_PsA& added) {
            SetText(added, CPersonAeDlg_PsA::IDC_CODE, "2009001");
            // A code has been typed by now, but cancelling must discard it: the move-in editor
            // keeps person 7 and the table its 42 rows.
            added.done(platform::IDCANCEL);
        });
        editor.OnStaticAddPerson();
        person = Text(editor, CMoveInAeDlg_PsA::IDC_PERSON);
        personID = editor.PersonID();
    });
    EXPECT_EQ(person, "2005007 - 林刚");
    EXPECT_EQ(personID, 7);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Person"), 42);
}

TEST_F(PersonHandOff, PersonChooserNamesThePersonOfTheMoveInAndOfAWholeRoomSlot) {
    CMoveInAeDlg_PsA moveIn;
    QString person;
    RunEditor(moveIn, [&] {
        AnswerModal<CSelPersonDlg_PsA>([](CSelPersonDlg_PsA& d) { ConfirmRowOf(d, 42); });
        moveIn.OnButtonPerson();
        person = Text(moveIn, CMoveInAeDlg_PsA::IDC_PERSON);
    });
    EXPECT_EQ(person, "T012 - 马琳丽");
    EXPECT_EQ(moveIn.PersonID(), 42);
    EXPECT_EQ(moveIn.PersonEdit().GetSelID(), 42);

    CRoomMoveInDlg_PsA room;
    room.m_nRoomID = 2; // A102: beds 0 and 1 held
    QString slot;
    bool heldOpened = false;
    RunEditor(room, [&] {
        // A held slot opens nothing.
        bool* seen = &heldOpened;
        // AnswerModal would fail the test when no chooser appears, which is the expected outcome
        // here. This watch only notes a chooser and closes it, so the call below can't hang on an
        // open dialog.
        QTimer::singleShot(0, [seen] {
            if (auto* d = dynamic_cast<CSelPersonDlg_PsA*>(QApplication::activeModalWidget())) {
                *seen = true;
                d->done(platform::IDCANCEL);
            }
        });
        room.OnButtonSlot(0);
        // Without this the watch could still be pending when the next chooser opens, and would
        // then cancel that one.
        QApplication::processEvents(); // the watch above has looked and found nothing
        AnswerModal<CSelPersonDlg_PsA>([](CSelPersonDlg_PsA& d) { ConfirmRowOf(d, 42); });
        // Slot 3 is free, since only beds 0 and 1 are held, so here the chooser does open.
        room.OnButtonSlot(3);
        slot = room.SlotEdit(3).text();
    });
    EXPECT_FALSE(heldOpened);
    EXPECT_EQ(slot, "T012 - 马琳丽");
    EXPECT_EQ(room.SlotPersonID(3), 42);
    // A held slot yields -1 although someone lives there, so this value can't be used to find the
    // occupant.
    EXPECT_EQ(room.SlotPersonID(0), -1);
}
