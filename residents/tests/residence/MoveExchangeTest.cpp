/*
 * Drives the room exchange editor against the example data set and checks both halves of a move:
 * the old stay that gets its end date and the new stay that begins on the same date. Tests act on
 * the controls inside the RunEditor callback, while the dialog is loaded, and compare the outcome
 * with rows read back through SQL once it has returned. The refusal tests take the old stay's row
 * or the number of stays beforehand, so a move written only halfway would show as a difference.
 */
#include "residents/residence/MoveExchangeAeDlg_PsA.h"
#include "residents/tests/residence/ResidenceFixture.h"

#include <QDateTimeEdit>

namespace {

class MoveExchange : public ResidenceFixture {
protected:
    // setDate leaves the time of day in the control alone, so stored dates are compared by their
    // day only, through Day().
    static void SetDate(CMoveExchangeAeDlg_PsA& editor, QDate date) {
        qobject_cast<QDateTimeEdit*>(editor.GetDlgItem(CMoveExchangeAeDlg_PsA::IDC_DATE))
            ->setDate(date);
    }
    // Entries keep the order of the combo box, so a position in the result is also the index that
    // setCurrentIndex takes.
    static QStringList NewBeds(const CMoveExchangeAeDlg_PsA& editor) {
        QStringList entries;
        QComboBox* box = Combo(editor, CMoveExchangeAeDlg_PsA::IDC_IN_BED);
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        return entries;
    }
};

} // namespace

// The same two preset fields can fill either side of the exchange. Room 1 with bed 1 has open stay
// 8, so the old side is filled and the new room stays at -1. Room 29 has no stay there, so the old
// stay is -1 and the room becomes the destination.
TEST_F(MoveExchange, PresetBedWithAStayIsTheOldOneAndWithoutOneTheNewPlace) {
    {
        CMoveExchangeAeDlg_PsA editor;
        editor.m_nRoomID = 1;
        editor.m_nBed = 1; // stay 8, 林刚
        QString person, room, bed;
        RunEditor(editor, [&] {
            person = Text(editor, CMoveExchangeAeDlg_PsA::IDC_PERSON);
            room = Text(editor, CMoveExchangeAeDlg_PsA::IDC_OUT_ROOM);
            bed = Text(editor, CMoveExchangeAeDlg_PsA::IDC_OUT_BED);
        });
        EXPECT_EQ(editor.OutStayID(), 8);
        EXPECT_EQ(person, "2005007 - 林刚");
        EXPECT_EQ(room, "A101");
        // Beds are stored from 0 and displayed from 1, so stored bed 1 reads as 2.
        EXPECT_EQ(bed, "2");
        EXPECT_EQ(editor.InRoomID(), -1);
    }
    // The six beds are stored as 0 to 5. Bed 2 is in range and becomes the selected index; bed 6
    // lies past the end, so the room is still taken over but nothing is selected, which is index
    // -1.
    for (auto [bed, selected] : {std::pair{2, 2}, {6, -1}}) {
        SCOPED_TRACE(bed);
        CMoveExchangeAeDlg_PsA editor;
        editor.m_nRoomID = 29; // E103, six free beds
        editor.m_nBed = static_cast<short>(bed);
        QString room;
        QStringList beds;
        // No combo box returns -2, so a value that was never read can't pass for the expected -1.
        int chosen = -2;
        RunEditor(editor, [&] {
            room = Text(editor, CMoveExchangeAeDlg_PsA::IDC_IN_ROOM);
            beds = NewBeds(editor);
            chosen = Combo(editor, CMoveExchangeAeDlg_PsA::IDC_IN_BED)->currentIndex();
        });
        EXPECT_EQ(editor.OutStayID(), -1);
        EXPECT_EQ(editor.InRoomID(), 29);
        EXPECT_EQ(room, "E103");
        EXPECT_EQ(beds, (QStringList{"1", "2", "3", "4", "5", "6"}));
        EXPECT_EQ(chosen, selected);
    }
}

TEST_F(MoveExchange, TransferEndsTheOldStayAndBeginsTheNewOneOnOneDate) {
    CMoveExchangeAeDlg_PsA editor;
    editor.m_nRoomID = 1;
    editor.m_nBed = 0; // stay 1, 朱伟超
    const EditorRun run = RunEditor(editor, [&] {
        SetDate(editor, QDate(2006, 4, 1));
        // The room has to be named before the bed is chosen, because naming it fills the bed list;
        // an index set on an empty list selects nothing.
        Name(editor.InRoomEdit(), "A201");
        Combo(editor, CMoveExchangeAeDlg_PsA::IDC_IN_BED)->setCurrentIndex(2);
        SetText(editor, CMoveExchangeAeDlg_PsA::IDC_REMARK, "调换房间");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(RowText("SELECT " + Day("dtOut") + ", sOutRemark FROM InOut WHERE nID=1"),
              "2006-04-01|调换房间");
    // An ID above 51 sets the inserted stay apart from those of the example data.
    ASSERT_GT(editor.InStayID(), 51);
    // Person 1 now holds room 5, stored bed 2. The empty text between the two bars is the null
    // dtOut, so the new stay is open. The single remark typed went into both sOutRemark of the old
    // stay and sInRemark of the new one.
    EXPECT_EQ(RowText(QString("SELECT nPersonID, nRoomID, nBed, " + Day("dtIn") +
                              ", dtOut, "
                              "sInRemark FROM InOut WHERE nID=%1")
                          .arg(editor.InStayID())),
              "1|5|2|2006-04-01||调换房间");
}

// Both halves stand or fall together: the move-out alone would be valid, yet it must not be kept
// when the new bed is refused.
TEST_F(MoveExchange, RefusedNewBedLeavesTheOldStayOpenAsItWas) {
    CMoveExchangeAeDlg_PsA editor;
    editor.m_nRoomID = 1;
    editor.m_nBed = 0;
    const QString before = StayRow(1);
    const long stays = Stays();
    const EditorRun run = RunEditor(editor, [&] {
        SetDate(editor, QDate(2006, 4, 1));
        Name(editor.InRoomEdit(), "A102"); // bed 0 held by stay 6
        Combo(editor, CMoveExchangeAeDlg_PsA::IDC_IN_BED)->setCurrentIndex(0);
        editor.OnTBSave_x();
    });
    EXPECT_TRUE(run.stayedOpen);
    EXPECT_EQ(run.focusID, CMoveExchangeAeDlg_PsA::IDC_IN_BED);
    EXPECT_EQ(Texts(), QStringList{"该床位已有人入住。"});
    EXPECT_EQ(StayRow(1), before);
    EXPECT_EQ(Stays(), stays);
}

TEST_F(MoveExchange, StayEndedByAnotherUserMeanwhileIsNotMovedAgain) {
    CMoveExchangeAeDlg_PsA editor;
    editor.m_nRoomID = 1;
    editor.m_nBed = 0;
    const long stays = Stays();
    QString ended;
    const EditorRun run = RunEditor(editor, [&] {
        // The second connection ends stay 1 after the editor has loaded it, so at save time the
        // editor still works from an open stay.
        db::ConnectionPtr other = db::CreateConnection();
        ASSERT_TRUE(OpenDataSet(other));
        other->Execute("UPDATE InOut SET dtOut='2006-03-15 00:00:00', sOutRemark='毕业' "
                       "WHERE nID=1");
        other->Close();
        // Read after the other user's update, so the row to be preserved is the one with
        // 2006-03-15 and that user's remark, not the one the editor loaded.
        ended = StayRow(1);
        SetDate(editor, QDate(2006, 4, 1));
        Name(editor.InRoomEdit(), "A201");
        Combo(editor, CMoveExchangeAeDlg_PsA::IDC_IN_BED)->setCurrentIndex(0);
        editor.OnTBSave_x();
    });
    EXPECT_TRUE(run.stayedOpen);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "数据异常。");
    EXPECT_EQ(shown[0].icon, platform::MsgIcon::Stop);
    EXPECT_EQ(StayRow(1), ended);
    EXPECT_EQ(Stays(), stays);
}

TEST_F(MoveExchange, SavingWithoutAnOldStayAsksForOne) {
    CMoveExchangeAeDlg_PsA editor;
    const long stays = Stays();
    const EditorRun run = RunEditor(editor, [&] {
        // The test picks no bed, yet the message and the focus concern the missing old stay.
        Name(editor.InRoomEdit(), "A201");
        editor.OnTBSave_x();
    });
    EXPECT_TRUE(run.stayedOpen);
    EXPECT_EQ(run.focusID, CMoveExchangeAeDlg_PsA::IDC_PERSON);
    EXPECT_EQ(Texts(), QStringList{"请选择调出房间和人员。"});
    EXPECT_EQ(Stays(), stays);
}

TEST_F(MoveExchange, RefusedMoveOutFocusesTheDate) {
    CMoveExchangeAeDlg_PsA editor;
    editor.m_nRoomID = 1;
    editor.m_nBed = 0; // moved in 2005-09-02
    const QString before = StayRow(1);
    const EditorRun run = RunEditor(editor, [&] {
        // This day lies before the move-in of 2005-09-02, while bed 0 of A201 is free, so nothing
        // but the date stands in the way.
        SetDate(editor, QDate(2005, 8, 1));
        Name(editor.InRoomEdit(), "A201");
        Combo(editor, CMoveExchangeAeDlg_PsA::IDC_IN_BED)->setCurrentIndex(0);
        editor.OnTBSave_x();
    });
    EXPECT_TRUE(run.stayedOpen);
    EXPECT_EQ(run.focusID, CMoveExchangeAeDlg_PsA::IDC_DATE);
    EXPECT_EQ(StayRow(1), before);
}
