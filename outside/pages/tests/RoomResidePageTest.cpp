#include "estate/editors/tests/EstateFixture.h"
#include "estate/lists/tests/PageRun.h"
#include "foundation/domainctrl/tests/MapTestSupport.h"
#include "outside/pages/RoomResideDlg_Ps.h"
#include "residents/residence/MoveExchangeAeDlg_PsA.h"
#include "residents/residence/MoveInAeDlg_PsA.h"
#include "residents/residence/MoveOutAeDlg_PsA.h"
#include "residents/residence/RoomMoveInDlg_PsA.h"

namespace {

class RoomResidePage : public EstateFixture {
protected:
    void SetUp() override {
        EstateFixture::SetUp();
        // Without the test server the server run skips: no data set to open the page on.
        if (IsSkipped() || HasFatalFailure())
            return;
        host_.resize(1000, 700);
        host_.show();
        ASSERT_TRUE(page_.Create(&host_));
        page_.MoveWindow(0, 24, 1000, 676);
        page_.show();
    }
    // Presses a bed (-1: the room's head) of a room shown on the map.
    void Press(long nRoomID, short nBed) {
        int group = -1, room = -1;
        ASSERT_TRUE(page_.FindRoom(nRoomID, group, room));
        const QRect r = page_.m_map.GetVisibleRoomRect(group, room);
        const int head = CRoomBedGridCtrl::s_RoomHeadHeight;
        const QPoint at =
            nBed < 0 ? QPoint(r.x() + r.width() / 2, r.y() + head / 2)
                     : QPoint(r.x() + 25 + 50 * (nBed % 2), r.y() + head + 11 + 22 * (nBed / 2));
        SendMouse(page_.m_map.viewport(), QEvent::MouseMove, at);
        SendMouse(page_.m_map.viewport(), QEvent::MouseButtonPress, at);
        SendMouse(page_.m_map.viewport(), QEvent::MouseButtonRelease, at);
    }
    QString BedText(long nRoomID, short nBed) {
        int group = -1, room = -1;
        page_.FindRoom(nRoomID, group, room);
        return page_.m_map.IsBedEmpty(group, room, nBed)
                   ? QStringLiteral("空")
                   : page_.m_map.GetBedName(group, room, nBed);
    }

    // As an operator with right 1 to view stays but not right 2 to change them: every editor
    // of the page refuses to open.
    void OpenEveryEditorAsAViewer() {
        ZTGetVariant().m_nOperatorID = 2;
        Press(5, 3);
        page_.OnMoveIn();
        Press(1, 1);
        page_.OnMoveOut();
        page_.OnExchange();
        page_.OnRoomMoveIn();
    }

    PageHost host_;
    CRoomResideDlg_Ps page_;
};

} // namespace

TEST_F(RoomResidePage, MapShowsEveryBuildingWithItsResidentsAndTheTreeNarrowsIt) {
    ASSERT_EQ(page_.m_map.GetGroupCount(), 5);
    EXPECT_EQ(page_.m_map.GetGroupRoomCount(0), 8);
    EXPECT_EQ(page_.m_map.GetRoomBedCount(0, 0), 4);
    EXPECT_EQ(BedText(1, 0), CRoomResideDlg_Ps::BedLabel("2005001", "朱伟超"));
    // The ended stay 4 does not show.
    EXPECT_EQ(BedText(14, 0), CRoomResideDlg_Ps::BedLabel("2005012", "孙静静"));
    EXPECT_EQ(BedText(29, 0), "空");
    EXPECT_EQ(page_.StayOfBed(0, 0, 1), 8);
    const int occupied = [&] {
        int n = 0;
        for (int g = 0; g < page_.m_map.GetGroupCount(); ++g)
            for (int r = 0; r < page_.m_map.GetGroupRoomCount(g); ++r)
                for (short b = 0; b < page_.m_map.GetRoomBedCount(g, r); ++b)
                    n += page_.m_map.IsBedEmpty(g, r, b) ? 0 : 1;
        return n;
    }();
    EXPECT_EQ(occupied, Count("SELECT COUNT(*) FROM InOut WHERE dtOut IS NULL"));

    page_.m_tree.SelectItem(page_.m_tree.FindItem(2, CDerurTreeCtrl::District));
    EXPECT_EQ(page_.m_map.GetGroupCount(), 2);
    page_.m_tree.SelectItem(page_.m_tree.FindItem(5, CDerurTreeCtrl::Building));
    ASSERT_EQ(page_.m_map.GetGroupCount(), 1);
    EXPECT_EQ(page_.m_map.GetGroupRoomCount(0), 3);
    int group = -1, room = -1;
    EXPECT_FALSE(page_.FindRoom(1, group, room));
}

TEST_F(RoomResidePage, EmptyBedMovesInAndOccupiedBedMovesOutThroughThePresetEditors) {
    Press(5, 3); // A201, stored bed 3, free
    long presetRoom = 0;
    short presetBed = 0;
    WhenModal<CMoveInAeDlg_PsA>([&](CMoveInAeDlg_PsA& editor) {
        presetRoom = editor.m_nRoomID;
        presetBed = editor.m_nBed;
        editor.PersonEdit().setText("T012");
        editor.PersonEdit().QueryOnly();
        editor.OnTBSave_x();
    });
    page_.OnMoveIn();
    EXPECT_EQ(presetRoom, 5);
    EXPECT_EQ(presetBed, 3);
    EXPECT_EQ(BedText(5, 3), CRoomResideDlg_Ps::BedLabel("T012", "马琳丽"));
    const long stay = Value("SELECT nID FROM InOut WHERE nRoomID=5 AND nBed=3").ToInt32();

    Press(5, 3);
    long presetStay = 0;
    WhenModal<CMoveOutAeDlg_PsA>([&](CMoveOutAeDlg_PsA& editor) {
        presetStay = editor.m_nID;
        editor.OnTBSave_x();
    });
    page_.OnMoveOut();
    EXPECT_EQ(presetStay, stay);
    EXPECT_EQ(BedText(5, 3), "空");
    EXPECT_TRUE(shown.empty());
}

TEST_F(RoomResidePage, TransferAndWholeRoomEditorsArePresetFromTheMap) {
    Press(1, 1); // 林刚
    long outStay = 0;
    WhenModal<CMoveExchangeAeDlg_PsA>(
        [&](CMoveExchangeAeDlg_PsA& editor) { outStay = editor.OutStayID(); });
    page_.OnExchange();
    EXPECT_EQ(outStay, 8);

    Press(24, -1); // D201's head
    long room = 0;
    QString text;
    WhenModal<CRoomMoveInDlg_PsA>([&](CRoomMoveInDlg_PsA& editor) {
        room = editor.m_nRoomID;
        text = editor.m_strRoom;
    });
    page_.OnRoomMoveIn();
    EXPECT_EQ(room, 24);
    EXPECT_EQ(text, "D201(女)");
}

TEST_F(RoomResidePage, ViewerWithoutTheWriteRightIsRefusedEveryEditor) {
    OpenEveryEditorAsAViewer();
    const QString refusal = "您没有入住/迁出记录的编辑权限。";
    EXPECT_EQ(Texts(), (QStringList{refusal, refusal, refusal, refusal}));
}

// A box opens over the window the user sees: the page's, or the editor's once that is shown.
TEST_F(RoomResidePage, EveryMessageOpensOverTheWindowOfThePageOrOfItsShownEditor) {
    std::vector<QWidget*> expected;
    auto expectOver = [&](QWidget* window) { expected.push_back(window); };
    page_.OnRoomMoveIn(); // no room chosen
    expectOver(&host_);
    WhenModal<CMoveInAeDlg_PsA>([&](CMoveInAeDlg_PsA& editor) {
        editor.OnTBSave_x(); // no person named
        expectOver(&editor);
    });
    Press(29, 0);
    page_.OnMoveIn();
    OpenEveryEditorAsAViewer();
    expected.insert(expected.end(), 4, &host_);
    ASSERT_EQ(shown.size(), expected.size()) << Texts().join('\n').toStdString();
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].parent, expected[i]) << shown[i].text.toStdString();
}

TEST_F(RoomResidePage, WholeRoomMoveInWithoutAChosenRoomSaysSo) {
    page_.OnRoomMoveIn();
    EXPECT_EQ(Texts(), QStringList{"请在图中选择房间。"});
}
