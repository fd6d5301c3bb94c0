/*
 * Tests the district, building and room editors from opening to the stored row. RunEditor performs
 * the user's actions inside the modal loop, and the checks then compare the dialog's result, the
 * focus, the messages collected in shown, and the database. District and building editors test the
 * edit right on opening, the room editor on saving, and separate tests hold that difference.
 */
#include "estate/editors/BuildingAeDlg_HsA.h"
#include "estate/editors/DistrictAeDlg_HsA.h"
#include "estate/editors/RoomAeDlg_HsA.h"
#include "estate/editors/tests/EditorRun.h"
#include "estate/editors/tests/EstateFixture.h"

#include <QTest>

namespace {

class EstateEditors : public EstateFixture {};

} // namespace

// No id is set, so the editor adds. Afterwards m_nID must hold the new row's id.
TEST_F(EstateEditors, NewDistrictIsAddedAndItsIdReturned) {
    CDistrictAeDlg_HsA editor;
    const EditorRun run = RunEditor(editor, [&] {
        SetText(editor, CDistrictAeDlg_HsA::IDC_CODE, "04");
        SetText(editor, CDistrictAeDlg_HsA::IDC_NAME, "北区");
        SetText(editor, CDistrictAeDlg_HsA::IDC_REMARK, "新区");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_TRUE(editor.IsSavedDataChange());
    // The fixture's districts number three, so a higher id belongs to the added row. The assertion
    // stops the test before a wrong id is used in the query.
    ASSERT_GT(editor.m_nID, 3);
    EXPECT_EQ(
        Value(QString("SELECT sName FROM District WHERE nID=%1").arg(editor.m_nID)).ToString(),
        "北区");
    EXPECT_EQ(editor.windowTitle(), "宿舍分区资料");
}

TEST_F(EstateEditors, DistrictEditorLoadsTheRecordAndSavesTheChange) {
    CDistrictAeDlg_HsA editor;
    editor.m_nID = 3; // '03' 南区, remark NULL
    QString code, remark;
    const EditorRun run = RunEditor(editor, [&] {
        // The controls are read before the change, to see what loading put there; a NULL remark
        // shows as an empty text.
        code = Text(editor, CDistrictAeDlg_HsA::IDC_CODE);
        remark = Text(editor, CDistrictAeDlg_HsA::IDC_REMARK);
        SetText(editor, CDistrictAeDlg_HsA::IDC_NAME, "南苑");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(code, "03");
    EXPECT_EQ(remark, "");
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(Value("SELECT sName FROM District WHERE nID=3").ToString(), "南苑");
    // An unchanged count shows that the save edited the row and did not add one.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM District"), 3);
}

TEST_F(EstateEditors, RefusedDistrictStaysOpenWithTheFocusOnTheRefusedField) {
    struct Case {
        const char* code;
        const char* name;
        int focus;
    };
    // Code and name are each tried empty and already taken: "01" and "东区" belong to existing
    // districts. The other field is valid each time, so the focus can point to just one cause.
    for (const Case& c : {Case{"", "北区", CDistrictAeDlg_HsA::IDC_CODE},
                          Case{"01", "北区", CDistrictAeDlg_HsA::IDC_CODE},
                          Case{"04", "", CDistrictAeDlg_HsA::IDC_NAME},
                          Case{"04", "东区", CDistrictAeDlg_HsA::IDC_NAME}}) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.name);
        // The messages pile up over the whole test. Without clearing them the check for exactly
        // one would fail in the second round.
        shown.clear();
        CDistrictAeDlg_HsA editor;
        const EditorRun run = RunEditor(editor, [&] {
            SetText(editor, CDistrictAeDlg_HsA::IDC_CODE, QString::fromUtf8(c.code));
            SetText(editor, CDistrictAeDlg_HsA::IDC_NAME, QString::fromUtf8(c.name));
            editor.OnTBSave_x();
        });
        EXPECT_TRUE(run.stayedOpen);
        EXPECT_EQ(run.focusID, c.focus);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].icon, platform::MsgIcon::None);
        EXPECT_FALSE(editor.IsSavedDataChange());
        EXPECT_EQ(Count("SELECT COUNT(*) FROM District"), 3);
    }
}

TEST_F(EstateEditors, DistrictAndBuildingEditorsRefuseToOpenWithoutTheEditRight) {
    ZTGetVariant().m_nOperatorID = 2; // may view the estate, not edit it
    {
        CDistrictAeDlg_HsA editor;
        // Stays false when DoModal returns without entering its loop. The result alone could not
        // tell that from an editor that opened and was then cancelled.
        bool loopRan = false;
        const EditorRun run = RunEditor(editor, [&] { loopRan = true; });
        EXPECT_EQ(run.result, platform::IDCANCEL);
        EXPECT_FALSE(loopRan);
    }
    {
        CBuildingAeDlg_HsA editor;
        EXPECT_EQ(editor.DoModal(), platform::IDCANCEL);
    }
    // One message for each of the two editors.
    EXPECT_EQ(Texts(), QStringList({"您没有房产资料的编辑权限。", "您没有房产资料的编辑权限。"}));
}

TEST_F(EstateEditors, EditingARecordThatIsGoneSaysSoAndCancels) {
    // Makes room 29 a record that vanished. The other two editors get the id 99, which no district
    // or building has.
    Connection()->Execute("DELETE FROM Room WHERE nID=29");
    CDistrictAeDlg_HsA district;
    district.m_nID = 99;
    CBuildingAeDlg_HsA building;
    building.m_nID = 99;
    CRoomAeDlg_HsA room;
    room.m_nID = 29;
    // No actions are queued, because each editor must end by itself while opening; one that stayed
    // open would block the test here.
    EXPECT_EQ(district.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(building.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(room.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(Texts(), QStringList({"无法修改，数据已被删除。", "无法修改，数据已被删除。",
                                    "无法修改，数据已被删除。"}));
}

TEST_F(EstateEditors, BuildingEditorShowsItsDistrict) {
    struct Case {
        const char* what;
        long building;
        long presetDistrict;
        long district;
        const char* text;
    };
    // Points building 5 to a district that does not exist, for the last case.
    Connection()->Execute("UPDATE Building SET nDistrictID=77 WHERE nID=5");
    // In turn: a preset id is looked up, -1 stays without text, the building's own district
    // replaces the -1 set before, and the lost district 77 becomes -1 with an empty text.
    for (const Case& c : {Case{"preset from a district node", -1, 2, 2, "02 - 西区"},
                          Case{"new from the root node", -1, -1, -1, ""},
                          Case{"loaded with the building", 3, -1, 2, "02 - 西区"},
                          Case{"stored district gone", 5, -1, -1, ""}}) {
        SCOPED_TRACE(c.what);
        CBuildingAeDlg_HsA editor;
        editor.m_nID = c.building;
        editor.m_nDistrictID = c.presetDistrict;
        QString text;
        RunEditor(editor, [&] { text = editor.DistrictEdit().text(); });
        EXPECT_EQ(editor.m_nDistrictID, c.district);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        // The edit's own id must agree with the member, with -1 for no choice.
        EXPECT_EQ(editor.DistrictEdit().GetSelID(), c.district > 0 ? c.district : -1);
    }
    // A lost district is dropped silently; unlike a lost record it does not stop the editing.
    EXPECT_TRUE(shown.empty());
}

TEST_F(EstateEditors, BuildingSavesWithItsDistrictOrIsRefusedOnTheDistrictEdit) {
    CBuildingAeDlg_HsA editor;
    // Presets the district as a caller would, so saving needs just code and name.
    editor.m_nDistrictID = 3;
    const EditorRun run = RunEditor(editor, [&] {
        SetText(editor, CBuildingAeDlg_HsA::IDC_CODE, "F");
        SetText(editor, CBuildingAeDlg_HsA::IDC_NAME, "四号楼");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(
        Value(QString("SELECT nDistrictID FROM Building WHERE nID=%1").arg(editor.m_nID)).ToInt32(),
        3);

    // The same kind of input without a district. Code and name are filled, which leaves the
    // district as the field to refuse.
    CBuildingAeDlg_HsA orphan;
    const EditorRun refused = RunEditor(orphan, [&] {
        SetText(orphan, CBuildingAeDlg_HsA::IDC_CODE, "G");
        SetText(orphan, CBuildingAeDlg_HsA::IDC_NAME, "五号楼");
        orphan.OnTBSave_x();
    });
    EXPECT_TRUE(refused.stayedOpen);
    EXPECT_EQ(refused.focusID, CBuildingAeDlg_HsA::IDC_DISTRICT);
}

TEST_F(EstateEditors, TypingInTheBuildingEditClearsTheBuildingId) {
    CRoomAeDlg_HsA editor;
    editor.m_nID = 1; // A101 in building 1
    RunEditor(editor, [&] {
        EXPECT_EQ(editor.m_nBuildingID, 1);
        editor.BuildingEdit().setFocus();
        // Sends real key events, since the id must fall when the user types. A building with code
        // B exists, yet typing its code is not the same as choosing it.
        QTest::keyClicks(&editor.BuildingEdit(), "B");
    });
    EXPECT_EQ(editor.m_nBuildingID, -1);
}

TEST_F(EstateEditors, RoomEditorLoadsTheRoomAndWritesItsNameEmpty) {
    // Gives the room a name so that the test can see it go. The editor does not load the name, and
    // saving writes it empty.
    Connection()->Execute("UPDATE Room SET sNamexx='旧名', nSex=2, sRemark='朝南' WHERE nID=1");
    CRoomAeDlg_HsA editor;
    editor.m_nID = 1;
    QString code, beds, building, remark;
    // -2 is no index the list can have, so the value shows whether the action ran at all.
    int sex = -2;
    const EditorRun run = RunEditor(editor, [&] {
        code = Text(editor, CRoomAeDlg_HsA::IDC_CODE);
        beds = Text(editor, CRoomAeDlg_HsA::IDC_BEDS);
        building = editor.BuildingEdit().text();
        remark = Text(editor, CRoomAeDlg_HsA::IDC_REMARK);
        sex = Combo(editor, CRoomAeDlg_HsA::IDC_SEX)->currentIndex();
        SetText(editor, CRoomAeDlg_HsA::IDC_BEDS, "6");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(code, "A101");
    EXPECT_EQ(beds, "4");
    EXPECT_EQ(building, "A - 一号楼");
    EXPECT_EQ(remark, "朝南");
    EXPECT_EQ(sex, 2);
    EXPECT_EQ(run.result, platform::IDOK);
    // The empty text handed to the table is stored as NULL.
    EXPECT_TRUE(Value("SELECT sNamexx FROM Room WHERE nID=1").IsNull());
    EXPECT_EQ(Value("SELECT nBeds FROM Room WHERE nID=1").ToInt32(), 6);
}

TEST_F(EstateEditors, RoomKindIndexGoesToTheTableUnchanged) {
    struct Case {
        const char* what;
        int chosen; // -2: leave the loaded choice
        bool saved;
        int storedSex;
    };
    // The list index reaches the table as it is: -1 and 3 are refused there, 2 is stored. An
    // expected storedSex of -1 stands for NULL.
    for (const Case& c :
         {Case{"stored NULL, saved unchanged (-1)", -2, false, -1},
          Case{"the empty fourth item (3)", 3, false, -1}, Case{"family", 2, true, 2}}) {
        SCOPED_TRACE(c.what);
        shown.clear();
        // Every round starts from NULL, whatever the one before has stored.
        Connection()->Execute("UPDATE Room SET nSex=NULL WHERE nID=2");
        CRoomAeDlg_HsA editor;
        editor.m_nID = 2;
        int loaded = -2;
        const EditorRun run = RunEditor(editor, [&] {
            loaded = Combo(editor, CRoomAeDlg_HsA::IDC_SEX)->currentIndex();
            if (c.chosen != -2)
                Combo(editor, CRoomAeDlg_HsA::IDC_SEX)->setCurrentIndex(c.chosen);
            editor.OnTBSave_x();
        });
        // A stored NULL must load as no selection, not as the first item, which would turn an
        // unknown kind into male on the next save.
        EXPECT_EQ(loaded, -1);
        EXPECT_EQ(editor.IsSavedDataChange(), c.saved);
        const db::Variant stored = Value("SELECT nSex FROM Room WHERE nID=2");
        EXPECT_EQ(stored.IsNull() ? -1 : stored.ToInt32(), c.storedSex);
        // A refused kind gives one message and puts the focus on the list.
        if (!c.saved) {
            EXPECT_EQ(run.focusID, CRoomAeDlg_HsA::IDC_SEX);
            EXPECT_EQ(shown.size(), 1u);
        }
    }
}

TEST_F(EstateEditors, BedsBeyondTheRangeAreRefusedOnTheBedsField) {
    struct Case {
        const char* beds;
        bool saved;
        int stored;
    };
    // A room nobody lives in: fewer beds are no refusal of their own.
    Connection()->Execute("INSERT INTO Room (sCode, nBuildingID, nBeds, nSex) VALUES "
                          "('A999', 1, 4, 0)");
    // Takes the highest id as that of the row just inserted.
    const long room = Value("SELECT MAX(nID) FROM Room").ToInt32();
    // 70000 once wrapped to 4464 on its way into a short.
    for (const Case& c : {Case{"70000", false, 4}, Case{"32768", false, 4}, Case{"100", false, 4},
                          Case{"", true, 0}, Case{"12", true, 12}}) {
        SCOPED_TRACE(c.beds);
        shown.clear();
        CRoomAeDlg_HsA editor;
        editor.m_nID = room;
        const EditorRun run = RunEditor(editor, [&] {
            SetText(editor, CRoomAeDlg_HsA::IDC_BEDS, QString::fromUtf8(c.beds));
            editor.OnTBSave_x();
        });
        EXPECT_EQ(editor.IsSavedDataChange(), c.saved);
        EXPECT_EQ(Value(QString("SELECT nBeds FROM Room WHERE nID=%1").arg(room)).ToInt32(),
                  c.stored);
        if (!c.saved) {
            EXPECT_EQ(run.focusID, CRoomAeDlg_HsA::IDC_BEDS);
            // Both checks must give the same message, so the user does not notice which of them
            // refused.
            EXPECT_EQ(Texts(), QStringList({"床位数必须在0到99之间。"}));
        }
    }
}

TEST_F(EstateEditors, BedsFieldTakesDigitsOnly) {
    CRoomAeDlg_HsA editor;
    QString typed;
    RunEditor(editor, [&] {
        auto* beds = qobject_cast<QLineEdit*>(editor.GetDlgItem(CRoomAeDlg_HsA::IDC_BEDS));
        beds->setFocus();
        // Key events pass through the validator, which setText would bypass. The letter and the
        // minus are dropped one by one, and "4a-2" leaves "42".
        QTest::keyClicks(beds, "4a-2");
        typed = beds->text();
    });
    EXPECT_EQ(typed, "42");
}

TEST_F(EstateEditors, RoomEditorTestsTheEditRightWhenSavingAndStaysOpen) {
    CRoomAeDlg_HsA editor;
    editor.m_nID = 4;
    // Unlike the other two editors, this one must open first; the flag proves that the action ran
    // in its loop.
    bool opened = false;
    const EditorRun run = RunEditor(editor, [&] {
        opened = true;
        // The right is taken away while the editor is open.
        Connection()->Execute("DELETE FROM Purview WHERE nOpID=1 AND nType=4");
        SetText(editor, CRoomAeDlg_HsA::IDC_BEDS, "2");
        // The right is gone by now, so a result kept from opening would let this save through. The
        // message and the unchanged 4 beds show that it is tested anew.
        editor.OnTBSave_x();
    });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(run.stayedOpen);
    EXPECT_FALSE(editor.IsSavedDataChange());
    EXPECT_EQ(Texts(), QStringList({"您没有房产资料的编辑权限。"}));
    EXPECT_EQ(Value("SELECT nBeds FROM Room WHERE nID=4").ToInt32(), 4);
}

TEST_F(EstateEditors, NewRoomIsAddedToThePresetBuilding) {
    CRoomAeDlg_HsA editor;
    // Set before opening, like a caller that adds a room under a chosen building. The id stays -1,
    // so saving adds.
    editor.m_nBuildingID = 2;
    const EditorRun run = RunEditor(editor, [&] {
        SetText(editor, CRoomAeDlg_HsA::IDC_CODE, "B301");
        SetText(editor, CRoomAeDlg_HsA::IDC_BEDS, "3");
        Combo(editor, CRoomAeDlg_HsA::IDC_SEX)->setCurrentIndex(1);
        editor.OnTBSave_x();
    });
    EXPECT_EQ(run.result, platform::IDOK);
    // Joins the four columns into one text, so a single comparison checks them together: code
    // B301, building 2, 3 beds, kind 1. The row is found by the id that the add put into m_nID.
    EXPECT_EQ(Value(QString("SELECT sCode || ',' || nBuildingID || ',' || nBeds || ',' || nSex "
                            "FROM Room WHERE nID=%1")
                        .arg(editor.m_nID))
                  .ToString(),
              "B301,2,3,1");
}
