#include "outside/select/SelResidePersonDlg.h"
#include "outside/select/SelResideRoomDlg.h"
#include "residents/residence/MoveOutAeDlg_PsA.h"
#include "residents/tests/residence/ResidenceFixture.h"

#include <QDateTimeEdit>
#include <QTest>

namespace {

class MoveOut : public ResidenceFixture {
protected:
    static QDateTimeEdit* DateOf(CMoveOutAeDlg_PsA& editor) {
        return qobject_cast<QDateTimeEdit*>(editor.GetDlgItem(CMoveOutAeDlg_PsA::IDC_DATE));
    }
};

} // namespace

TEST_F(MoveOut, PresetOpenStayIsFixedAndEndedWithDateAndRemark) {
    CMoveOutAeDlg_PsA editor;
    editor.m_nID = 8; // 林刚, A101, stored bed 1
    QString person, room, bed;
    bool fixed = false;
    const EditorRun run = RunEditor(editor, [&] {
        person = Text(editor, CMoveOutAeDlg_PsA::IDC_PERSON);
        room = Text(editor, CMoveOutAeDlg_PsA::IDC_ROOM);
        bed = Text(editor, CMoveOutAeDlg_PsA::IDC_BED);
        fixed = editor.PersonEdit().isReadOnly() && editor.RoomEdit().isReadOnly();
        DateOf(editor)->setDate(QDate(2006, 7, 1));
        SetText(editor, CMoveOutAeDlg_PsA::IDC_REMARK, "毕业");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(person, "2005007 - 林刚");
    EXPECT_EQ(room, "A101");
    EXPECT_EQ(bed, "2");
    EXPECT_TRUE(fixed);
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(RowText("SELECT " + Day("dtOut") + ", sOutRemark FROM InOut WHERE nID=8"),
              "2006-07-01|毕业");
}

TEST_F(MoveOut, PresetEndedStayOpensWithItsMoveOutAndIsCorrected) {
    CMoveOutAeDlg_PsA editor;
    editor.m_nID = 4; // ended 2005-12-31, "调换房间"
    QDate date;
    QString remark;
    RunEditor(editor, [&] {
        date = DateOf(editor)->date();
        remark = Text(editor, CMoveOutAeDlg_PsA::IDC_REMARK);
        SetText(editor, CMoveOutAeDlg_PsA::IDC_REMARK, "调换宿舍");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(date, QDate(2005, 12, 31));
    EXPECT_EQ(remark, "调换房间");
    EXPECT_EQ(RowText("SELECT " + Day("dtOut") + ", sOutRemark FROM InOut WHERE nID=4"),
              "2005-12-31|调换宿舍");
}

TEST_F(MoveOut, PresetStayThatIsGoneIsSaidSoAndTheEditorStaysOpenOnNothing) {
    CMoveOutAeDlg_PsA editor;
    editor.m_nID = 999;
    const QString before = RowText("SELECT COUNT(*), MAX(nID) FROM InOut");
    QString person = "?", room = "?";
    bool readOnly = false;
    const EditorRun run = RunEditor(editor, [&] {
        person = Text(editor, CMoveOutAeDlg_PsA::IDC_PERSON);
        room = Text(editor, CMoveOutAeDlg_PsA::IDC_ROOM);
        readOnly = editor.PersonEdit().isReadOnly() && editor.RoomEdit().isReadOnly();
        editor.OnTBSave_x();
    });
    EXPECT_TRUE(run.stayedOpen);
    EXPECT_EQ(person, "");
    EXPECT_EQ(room, "");
    EXPECT_TRUE(readOnly);
    // The save hands the stay to the table, which refuses it.
    EXPECT_EQ(Texts(), QStringList({"入住信息不存在。", "要修改的住宿记录不存在，可能已被删除。"}));
    EXPECT_FALSE(editor.IsSavedDataChange());
    EXPECT_EQ(RowText("SELECT COUNT(*), MAX(nID) FROM InOut"), before);
}

TEST_F(MoveOut, StayNamedInEitherEditFillsTheOtherAndTheBedAsShown) {
    CMoveOutAeDlg_PsA editor;
    QString room, bed, person, unnamedBed, cleared;
    long byPerson = 0, byTyping = 0;
    RunEditor(editor, [&] {
        unnamedBed = Text(editor, CMoveOutAeDlg_PsA::IDC_BED);
        Name(editor.PersonEdit(), "2005007");
        byPerson = editor.m_nID;
        room = Text(editor, CMoveOutAeDlg_PsA::IDC_ROOM);
        bed = Text(editor, CMoveOutAeDlg_PsA::IDC_BED);
        // A room of one resident names its stay; the person follows.
        Name(editor.RoomEdit(), "E102");
        person = Text(editor, CMoveOutAeDlg_PsA::IDC_PERSON);
        Type(editor.RoomEdit(), "E10");
        byTyping = editor.m_nID;
        cleared =
            Text(editor, CMoveOutAeDlg_PsA::IDC_PERSON) + Text(editor, CMoveOutAeDlg_PsA::IDC_BED);
    });
    EXPECT_EQ(unnamedBed, "0");
    EXPECT_EQ(byPerson, 8);
    EXPECT_EQ(room, "A101");
    EXPECT_EQ(bed, "2");
    EXPECT_EQ(person, "2005003 - 黄华");
    EXPECT_EQ(byTyping, -1);
    EXPECT_EQ(cleared, "0");
}

TEST_F(MoveOut, TypingInTheMiddleOfALookupKeepsTheCaretWhereItWas) {
    CMoveOutAeDlg_PsA editor;
    int caret = -1;
    QString typed, room;
    RunEditor(editor, [&] {
        Name(editor.PersonEdit(), "2005007");
        editor.PersonEdit().setCursorPosition(3);
        QTest::keyClick(&editor.PersonEdit(), Qt::Key_9);
        caret = editor.PersonEdit().cursorPosition();
        typed = editor.PersonEdit().text();
        room = Text(editor, CMoveOutAeDlg_PsA::IDC_ROOM);
    });
    EXPECT_EQ(typed, "20095007 - 林刚");
    EXPECT_EQ(caret, 4);
    EXPECT_EQ(room, "");
    EXPECT_EQ(editor.m_nID, -1);
}

TEST_F(MoveOut, ChoosersNameTheStayWithTheBedCountedFromOne) {
    struct Case {
        bool byRoom;
        const char* person;
    };
    for (const Case& c : {Case{true, "2005007 - 林刚"}, Case{false, "林刚"}}) {
        SCOPED_TRACE(c.byRoom);
        CMoveOutAeDlg_PsA editor;
        QString person, room, bed;
        RunEditor(editor, [&] {
            if (c.byRoom) {
                AnswerModal<CSelResideRoomDlg>([](CSelResideRoomDlg& d) { ConfirmRowOf(d, 8); });
                editor.OnButtonRoom();
            } else {
                AnswerModal<CSelResidePersonDlg>(
                    [](CSelResidePersonDlg& d) { ConfirmRowOf(d, 8); });
                editor.OnButtonPerson();
            }
            person = Text(editor, CMoveOutAeDlg_PsA::IDC_PERSON);
            room = Text(editor, CMoveOutAeDlg_PsA::IDC_ROOM);
            bed = Text(editor, CMoveOutAeDlg_PsA::IDC_BED);
        });
        EXPECT_EQ(editor.m_nID, 8);
        EXPECT_EQ(person, QString::fromUtf8(c.person));
        EXPECT_EQ(room, "A101");
        EXPECT_EQ(bed, "2");
    }
}

TEST_F(MoveOut, RefusalsOfTheTableKeepTheEditorOpen) {
    struct Case {
        long stay;
        QDate date;
        int focus;
    };
    for (const Case& c : {Case{-1, QDate(2006, 7, 1), 0},
                          Case{8, QDate(2005, 9, 1), CMoveOutAeDlg_PsA::IDC_DATE}}) {
        SCOPED_TRACE(c.stay);
        shown.clear();
        CMoveOutAeDlg_PsA editor;
        const QString before = StayRow(8);
        const EditorRun run = RunEditor(editor, [&] {
            if (c.stay > 0)
                Name(editor.PersonEdit(), "2005007");
            DateOf(editor)->setDate(c.date);
            editor.OnTBSave_x();
        });
        EXPECT_TRUE(run.stayedOpen);
        ASSERT_EQ(shown.size(), 1u);
        if (c.focus) {
            EXPECT_EQ(run.focusID, c.focus);
        }
        EXPECT_EQ(StayRow(8), before);
    }
}
