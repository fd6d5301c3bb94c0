#include "platform/WallClock.h"
#include "residents/residence/MoveInAeDlg_PsA.h"
#include "residents/tests/residence/ResidenceFixture.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <functional>

namespace {

class MoveIn : public ResidenceFixture {
protected:
    QStringList Beds(const CMoveInAeDlg_PsA& editor) {
        QStringList entries;
        QComboBox* box = Combo(editor, CMoveInAeDlg_PsA::IDC_BED);
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        return entries;
    }
    int SelectedBed(const CMoveInAeDlg_PsA& editor) {
        return Combo(editor, CMoveInAeDlg_PsA::IDC_BED)->currentIndex();
    }
    // A stay of person 42 (T012 马琳丽, no stay, sex not given) in A201, stored bed 1.
    void HoldA201Bed1() {
        Connection()->Execute("INSERT INTO InOut (nID, nPersonID, nRoomID, nBed, dtIn, nInType) "
                              "VALUES (60, 42, 5, 1, '2006-02-01 00:00:00', 1)");
    }
};

} // namespace

TEST_F(MoveIn, OpeningModesLoadWhatThePresetNames) {
    struct Case {
        const char* name;
        std::function<void(CMoveInAeDlg_PsA&)> preset;
        long id;
        long roomID;
        const char* room;
        const char* person;
        int beds;
        int selectedBed;
        const char* message;
    };
    const Case cases[] = {
        {"nothing preset", [](CMoveInAeDlg_PsA&) {}, -1, -1, "", "", 0, -1, ""},
        {"a stay by its id", [](CMoveInAeDlg_PsA& e) { e.m_nID = 8; }, 8, 1, "A101(男)",
         "2005007 - 林刚", 4, 1, ""},
        {"room and bed with an open stay",
         [](CMoveInAeDlg_PsA& e) { e.m_nRoomID = 1, e.m_nBed = 2; }, 16, 1, "A101(男)",
         "2005013 - 朱军", 4, 2, ""},
        {"room and free bed", [](CMoveInAeDlg_PsA& e) { e.m_nRoomID = 29, e.m_nBed = 2; }, -1, 29,
         "E103(男)", "", 6, 2, ""},
        {"family room shows no suffix", [](CMoveInAeDlg_PsA& e) { e.m_nRoomID = 18, e.m_nBed = 0; },
         -1, 18, "C102", "", 3, 0, ""},
        {"bed not below the room's beds",
         [](CMoveInAeDlg_PsA& e) { e.m_nRoomID = 29, e.m_nBed = 6; }, -1, 29, "E103(男)", "", 6, -1,
         ""},
        {"room gone", [](CMoveInAeDlg_PsA& e) { e.m_nRoomID = 999, e.m_nBed = 0; }, -1, -1, "", "",
         0, -1, ""},
        {"stay whose room is gone",
         [this](CMoveInAeDlg_PsA& e) {
             Connection()->Execute("DELETE FROM Room WHERE nID=28");
             e.m_nID = 3;
         },
         3, -1, "", "2005003 - 黄华", 0, -1, ""},
        {"stay gone", [](CMoveInAeDlg_PsA& e) { e.m_nID = 999; }, 999, -1, "", "", 0, -1,
         "无法修改，数据已被删除。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        CMoveInAeDlg_PsA editor;
        c.preset(editor);
        QString room, person;
        QStringList beds;
        int selected = -2;
        const EditorRun run = RunEditor(editor, [&] {
            room = Text(editor, CMoveInAeDlg_PsA::IDC_ROOM);
            person = Text(editor, CMoveInAeDlg_PsA::IDC_PERSON);
            beds = Beds(editor);
            selected = SelectedBed(editor);
        });
        EXPECT_EQ(editor.m_nID, c.id);
        EXPECT_EQ(editor.m_nRoomID, c.roomID);
        const bool gone = *c.message != 0;
        EXPECT_EQ(run.result, gone ? platform::IDCANCEL : 99);
        EXPECT_EQ(Texts(), gone ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        if (gone)
            continue;
        EXPECT_EQ(room, QString::fromUtf8(c.room));
        EXPECT_EQ(person, QString::fromUtf8(c.person));
        EXPECT_EQ(beds.size(), c.beds);
        EXPECT_EQ(selected, c.selectedBed);
    }
}

TEST_F(MoveIn, NewEditorStartsAtTheCurrentDateAndTime) {
    const QDateTime before = platform::WallClockNow();
    CMoveInAeDlg_PsA editor;
    QDate shown;
    RunEditor(editor, [&] {
        shown = qobject_cast<QDateTimeEdit*>(editor.GetDlgItem(CMoveInAeDlg_PsA::IDC_DATE))->date();
    });
    EXPECT_EQ(shown, before.date());
    EXPECT_GE(editor.MoveInDate(), before.addSecs(-1));
}

TEST_F(MoveIn, BedListNamesTheOccupantAndItsIndexIsTheStoredBed) {
    HoldA201Bed1();
    CMoveInAeDlg_PsA editor;
    editor.m_nRoomID = 5;
    QStringList beds;
    const EditorRun run = RunEditor(editor, [&] {
        beds = Beds(editor);
        Name(editor.PersonEdit(), "2005001");
        Combo(editor, CMoveInAeDlg_PsA::IDC_BED)->setCurrentIndex(1);
        editor.OnTBSave_x();
    });
    EXPECT_EQ(beds, (QStringList{"1", "2 - 马琳丽", "3", "4"}));
    // The occupied bed was offered and handed to the table, which refuses it.
    EXPECT_TRUE(run.stayedOpen);
    EXPECT_EQ(run.focusID, CMoveInAeDlg_PsA::IDC_BED);
    EXPECT_EQ(Texts().last(), "该床位已有人入住。");
    EXPECT_EQ(OpenStays("nRoomID=5"), 1);
}

TEST_F(MoveIn, NamingAnotherRoomRefillsTheBedsWithNoneChosenAndTypingEmptiesThem) {
    CMoveInAeDlg_PsA editor;
    editor.m_nRoomID = 29;
    editor.m_nBed = 3;
    QStringList named, typed;
    int selected = -2;
    RunEditor(editor, [&] {
        Name(editor.RoomEdit(), "D101");
        named = Beds(editor);
        selected = SelectedBed(editor);
        Type(editor.RoomEdit(), "D10");
        typed = Beds(editor);
    });
    EXPECT_EQ(named, (QStringList{"1", "2"}));
    EXPECT_EQ(selected, -1);
    EXPECT_TRUE(typed.isEmpty());
    EXPECT_EQ(editor.m_nRoomID, -1);
}

TEST_F(MoveIn, NewStayIsWrittenWithTheChosenBedDateAndRemark) {
    CMoveInAeDlg_PsA editor;
    const EditorRun run = RunEditor(editor, [&] {
        Name(editor.RoomEdit(), "A201");
        Name(editor.PersonEdit(), "T012");
        Combo(editor, CMoveInAeDlg_PsA::IDC_BED)->setCurrentIndex(3);
        qobject_cast<QDateTimeEdit*>(editor.GetDlgItem(CMoveInAeDlg_PsA::IDC_DATE))
            ->setDate(QDate(2006, 3, 1));
        SetText(editor, CMoveInAeDlg_PsA::IDC_REMARK, "新生");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_TRUE(editor.IsSavedDataChange());
    EXPECT_TRUE(shown.empty());
    ASSERT_GT(editor.m_nID, 51);
    EXPECT_EQ(RowText(QString("SELECT nPersonID, nRoomID, nBed, " + Day("dtIn") +
                              ", dtOut, "
                              "nInType, sInRemark FROM InOut WHERE nID=%1")
                          .arg(editor.m_nID)),
              "42|5|3|2006-03-01||1|新生");
}

TEST_F(MoveIn, OtherResidenceIsAskedWithNoAsDefaultAndNoWritesNothing) {
    platform::MessageRequest asked;
    const platform::MessagePresenter old =
        platform::SetMessagePresenter([&](const platform::MessageRequest& r) {
            asked = r;
            return platform::IDNO;
        });
    CMoveInAeDlg_PsA editor;
    const long before = Stays();
    const EditorRun run = RunEditor(editor, [&] {
        Name(editor.RoomEdit(), "A201");
        Name(editor.PersonEdit(), "2005001"); // holds A101, stored bed 0
        Combo(editor, CMoveInAeDlg_PsA::IDC_BED)->setCurrentIndex(0);
        editor.OnTBSave_x();
    });
    platform::SetMessagePresenter(old);
    EXPECT_EQ(asked.text, "人员“朱伟超”已经入住在房间 A101 1号床位，是否重复入住到新的房间？");
    EXPECT_EQ(asked.icon, platform::MsgIcon::Question);
    EXPECT_EQ(asked.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(asked.defaultButton, platform::IDNO);
    EXPECT_TRUE(run.stayedOpen);
    EXPECT_EQ(Stays(), before);
}

TEST_F(MoveIn, EditedStayDoesNotCountButAnotherOpenStayOfThePersonDoes) {
    // Stay 8 alone: no question. With a second open stay of the same person: asked about it.
    for (bool second : {false, true}) {
        SCOPED_TRACE(second);
        shown.clear();
        if (second)
            Connection()->Execute(
                "INSERT INTO InOut (nID, nPersonID, nRoomID, nBed, dtIn, nInType) "
                "VALUES (61, 7, 29, 4, '2006-02-01 00:00:00', 1)");
        CMoveInAeDlg_PsA editor;
        editor.m_nID = 8;
        const EditorRun run = RunEditor(editor, [&] {
            SetText(editor, CMoveInAeDlg_PsA::IDC_REMARK, "换床");
            editor.OnTBSave_x();
        });
        EXPECT_EQ(run.result, platform::IDOK);
        EXPECT_EQ(Texts(), second ? QStringList{"人员“林刚”已经入住在房间 E103 5号床位，是否"
                                                "重复入住到新的房间？"}
                                  : QStringList{});
        EXPECT_EQ(Value("SELECT sInRemark FROM InOut WHERE nID=8").ToString(), "换床");
    }
}

TEST_F(MoveIn, RefusalFocusesTheControlOfItsField) {
    struct Case {
        const char* name;
        long stay;
        const char* room;
        const char* person;
        int bed;
        QDate date;
        int focus;
    };
    const Case cases[] = {
        {"no room", -1, "", "T012", -1, QDate(2006, 3, 1), CMoveInAeDlg_PsA::IDC_ROOM},
        {"no person", -1, "A201", "", 0, QDate(2006, 3, 1), CMoveInAeDlg_PsA::IDC_PERSON},
        {"move-in after the move-out", 4, nullptr, nullptr, 0, QDate(2006, 6, 1),
         CMoveInAeDlg_PsA::IDC_DATE},
        {"no bed", -1, "A201", "T012", -1, QDate(2006, 3, 1), CMoveInAeDlg_PsA::IDC_BED},
        {"female into a male room", -1, "A201", "2005002", 0, QDate(2006, 3, 1),
         CMoveInAeDlg_PsA::IDC_ROOM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        const QString before = RowText("SELECT COUNT(*), MAX(nID), SUM(nBed) FROM InOut");
        CMoveInAeDlg_PsA editor;
        editor.m_nID = c.stay;
        const EditorRun run = RunEditor(editor, [&] {
            if (c.room)
                Name(editor.RoomEdit(), QString::fromUtf8(c.room));
            if (c.person)
                Name(editor.PersonEdit(), QString::fromUtf8(c.person));
            Combo(editor, CMoveInAeDlg_PsA::IDC_BED)->setCurrentIndex(c.bed);
            qobject_cast<QDateTimeEdit*>(editor.GetDlgItem(CMoveInAeDlg_PsA::IDC_DATE))
                ->setDate(c.date);
            editor.OnTBSave_x();
        });
        EXPECT_TRUE(run.stayedOpen);
        EXPECT_EQ(run.focusID, c.focus);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().icon, platform::MsgIcon::None);
        EXPECT_EQ(RowText("SELECT COUNT(*), MAX(nID), SUM(nBed) FROM InOut"), before);
    }
}

TEST_F(MoveIn, EditorRefusesToOpenWithoutTheRightToWriteStays) {
    ZTGetVariant().m_nOperatorID = 2; // may view stays, not write them
    CMoveInAeDlg_PsA editor;
    editor.m_nID = 1;
    const EditorRun run = RunEditor(editor, [] {});
    EXPECT_EQ(run.result, platform::IDCANCEL);
    EXPECT_EQ(Texts(), QStringList{"您没有入住/迁出记录的编辑权限。"});
    EXPECT_EQ(Text(editor, CMoveInAeDlg_PsA::IDC_PERSON), "");
}
