/*
 * Drives the real main window over an example data set and checks how it opens, selects, resizes
 * and closes its pages. The fixture builds the shared state, connects it to the data set and logs
 * in an operator whose rights each test can rewrite. Most tests request pages through OnOpenPage
 * and then compare tabs, visible page and shown messages. Modal dialogs are answered by a
 * ModalDriver that has to exist before the call that opens them. The last test goes through the
 * room page to the database and back.
 */
#include "shell/HostivaDlg.h"
#include "charges/lists/LevyxAcceptDlg_CC.h"
#include "charges/lists/LevyxItemDlg_CC.h"
#include "charges/lists/MakeLevyxCertDlg_CC.h"
#include "estate/lists/BuildingDlg_Hs.h"
#include "estate/lists/DistrictDlg_Hs.h"
#include "estate/lists/RoomDlg_Hs.h"
#include "foundation/core/ZTF.h"
#include "outside/navigation/LayerEditDlg_Nav.h"
#include "outside/navigation/NavigationDlg_Nav.h"
#include "outside/pages/DepartmentDlg_Ps.h"
#include "outside/pages/JobDlg_Ps.h"
#include "outside/pages/PersonDlg_Ps.h"
#include "outside/pages/PersonPages.h"
#include "outside/pages/RoomResideDlg_Ps.h"
#include "outside/pages/SystemPages.h"
#include "outside/pages/ThingPages.h"
#include "outside/setora/OperatorPasswordDlg_SysA.h"
#include "platform/IniFile.h"
#include "residents/residence/MoveInAeDlg_PsA.h"
#include "residents/residence/MoveOutAeDlg_PsA.h"
#include "shell/tests/RoomMapClick.h"
#include "shell/tests/ShellFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <typeinfo>

namespace {

constexpr long kOperator = 77; // an operator whose rights each test writes
// Taking one number out of this list gives an operator who lacks just that right.
const QList<int> kAllRights = {1, 2, 3, 4, 5, 6, 7, 10, 11, 12};

class MainWindow : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        // The shared state has to exist before ZTGetVariant can hand it out; the rights are
        // written last because they need its open connection.
        ZTCreate();
        CZTVariant& state = ZTGetVariant();
        state.m_nDbType = 1;
        ASSERT_EQ(ZTF::OpenDb(state.m_pConnection, dataPath_), 1);
        state.m_strDataPath = dataPath_;
        state.m_nOperatorID = kOperator;
        SetRights(kAllRights);
    }
    void TearDown() override {
        // The window goes first, while the connection and the shared state its pages work with
        // still exist. The rest is undone in the reverse order of SetUp.
        main_.reset();
        ZTGetVariant().m_pConnection->Close();
        ZTDestroy();
        ProgramFolderFixture::TearDown();
    }
    // Replaces the operator's rights in the data set. The main window tests them there at each new
    // request, so a change also counts for a window that is already open.
    void SetRights(const QList<int>& rights) {
        db::ConnectionPtr& c = ZTGetVariant().m_pConnection;
        c->Execute(QStringLiteral("DELETE FROM Purview WHERE nOpID = %1").arg(kOperator));
        for (int right : rights)
            c->Execute(QStringLiteral("INSERT INTO Purview (nOpID, nType) VALUES (%1, %2)")
                           .arg(kOperator)
                           .arg(right));
    }
    // Makes the window on the first call and returns the same one afterwards, so a table of its
    // own has to be passed in a test's first call; later ones ignore the argument.
    CHostivaDlg& Main(const std::vector<PageType>& table = StandardPageTypes()) {
        if (!main_) {
            main_ = std::make_unique<CHostivaDlg>(nullptr, table);
            main_->resize(1000, 700);
            main_->show(); // a window that was never shown gets no resize events
        }
        return *main_;
    }
    // Creates the window too if there is none yet.
    int Tabs() { return Main().TabCtrl().GetItemCount(); }

    std::unique_ptr<CHostivaDlg> main_;
};

// What a page type must do, written out here and not taken from StandardPageTypes, so that a slip
// in that table shows up as a difference.
struct PageCase {
    int type;
    int right;
    QString refusal;
    QString title;
    const std::type_info& page;
};

// The modal types 503, 504 and 1101 open no tab and have their own tests. A new page row belongs
// here as well.
const PageCase kPageCases[] = {
    {1, 3, "您没有查看房产资料的权限。", "宿舍分区", typeid(CDistrictDlg_Hs)},
    {3, 3, "您没有查看房产资料的权限。", "大楼", typeid(CBuildingDlg_Hs)},
    {4, 3, "您没有查看房产资料的权限。", "房间", typeid(CRoomDlg_Hs)},
    {101, 11, "您没有查看物品的权限。", "物品设定", typeid(CThingDlg_Tg)},
    {102, 11, "您没有查看物品的权限。", "为房间分配物品", typeid(CRoomThingInOutDlg_Tg)},
    {501, 5, "您没有查看员工资料的权限。", "员工资料", typeid(CPersonDlg_Ps)},
    {505, 1, "您没有查看入住/迁出记录的权限。", "宿舍动态一览表", typeid(CInOutListDlg_Ps)},
    {506, 1, "您没有查看入住/迁出记录的权限。", "房间历史入住情况表", typeid(CRoomInOutListDlg_Ps)},
    {507, 1, "您没有查看入住/迁出记录的权限。", "房间使用情况表", typeid(CRoomResideDlg_Ps)},
    {508, 1, "您没有查看入住/迁出记录的权限。", "人员入住情况表", typeid(CPersonResideDlg_Ps)},
    {509, 1, "您没有查看入住/迁出记录的权限。", "入住记录查询", typeid(CInDemandDlg_Ps)},
    {510, 1, "您没有查看入住/迁出记录的权限。", "迁出记录查询", typeid(COutDemandDlg_Ps)},
    {511, 5, "您没有查看员工资料的权限。", "部门资料", typeid(CDepartmentDlg_Ps)},
    {512, 5, "您没有查看员工资料的权限。", "职位设置", typeid(CJobDlg_Ps)},
    {701, 11, "您没有查看物品的权限。", "收费项目", typeid(CLevyxItemDlg_CC)},
    {702, 11, "您没有查看物品的权限。", "生成收费凭证", typeid(CMakeLevyxCertDlg_CC)},
    {703, 11, "您没有查看物品的权限。", "费用收取", typeid(CLevyxAcceptDlg_CC)},
    {1100, 7, "您没有查看套账用户的权限。", "套账用户", typeid(COperatorDlg_Sys)},
    {100001, 10, "您没有编辑图层的权限。", "图层管理", typeid(CLayerEditDlg_Nav)},
};

// A page whose window cannot be made.
class FailingPage : public CBasePageDialog {
public:
    // Shared by all tests in the process, so a test sets it to 0 before it counts.
    static inline int destroyed = 0;
    FailingPage() : CBasePageDialog(0, nullptr, 42) {}
    ~FailingPage() override { ++destroyed; }
    bool Create(QWidget*) override { return false; }
};

} // namespace

TEST_F(MainWindow, OpensWithTheNavigationPageInAFirstTabThatCannotBeClosed) {
    CHostivaDlg& main = Main();
    ASSERT_EQ(Tabs(), 1);
    EXPECT_EQ(main.TabCtrl().GetItemText(0), "导航主窗口");
    // An empty rectangle means that this tab has no close button.
    EXPECT_TRUE(main.TabCtrl().CloseButtonRect(0).isNull());
    auto* nav = dynamic_cast<CNavigationDlg_Nav*>(main.PageOf(0));
    ASSERT_TRUE(nav);
    EXPECT_FALSE(nav->isHidden());
    EXPECT_EQ(nav->geometry(), main.PageArea());
    EXPECT_EQ(main.TabCtrl().m_pBmpSelected, ZTGetVariant().m_bmpTab17.get());
    EXPECT_EQ(main.TabCtrl().m_pBmpNormal, ZTGetVariant().m_bmpTab16.get());
    QStringList menu;
    // The separator shows up as an empty text between the entries.
    for (QAction* a : main.MenuBar()->actions().first()->menu()->actions())
        menu << a->text();
    EXPECT_EQ(main.MenuBar()->actions().first()->text(), "系统(&S)");
    EXPECT_EQ(menu, (QStringList{"注销登陆", "", "关于(&A)...", "退出(&X)"}));
}

TEST_F(MainWindow, EveryPageTypeTestsItsRightAndOpensItsPageUnderItsTitle) {
    CHostivaDlg& main = Main();
    for (const PageCase& c : kPageCases) {
        SCOPED_TRACE(c.type);
        // With all rights but one, a refusal proves that this very right is tested. The second
        // half grants that one alone and so proves that no other is needed.
        QList<int> others = kAllRights;
        others.removeAll(c.right);
        SetRights(others);
        messages_.clear();
        EXPECT_EQ(main.OnOpenPage(c.type, 0), nullptr);
        EXPECT_EQ(Texts(), QStringList{c.refusal});
        EXPECT_EQ(messages_.front().icon, platform::MsgIcon::None);
        EXPECT_EQ(Tabs(), 1);

        SetRights({c.right});
        messages_.clear();
        CBasePageDialog* page = main.OnOpenPage(c.type, 0);
        ASSERT_TRUE(page);
        EXPECT_TRUE(messages_.empty());
        // The dereferenced pointer gives the page's real class, not the base class.
        EXPECT_EQ(typeid(*page), c.page);
        EXPECT_EQ(page->m_nPageType, c.type);
        ASSERT_EQ(Tabs(), 2);
        EXPECT_EQ(main.TabCtrl().GetItemText(1), c.title);
        EXPECT_EQ(main.TabCtrl().GetCurSel(), 1);
        EXPECT_EQ(main.PageOf(1), page);
        EXPECT_FALSE(page->isHidden());
        EXPECT_TRUE(main.PageOf(0)->isHidden());
        EXPECT_EQ(page->parentWidget(), &main);
        EXPECT_EQ(page->geometry(), main.PageArea());
        // Closed again so that the next type also starts from one tab and finds its page at index
        // 1.
        main.OnClosePage(page);
        EXPECT_EQ(Tabs(), 1);
    }
}

TEST_F(MainWindow, TypesOutsideTheTableAreNotImplemented) {
    CHostivaDlg& main = Main();
    // The values cover zero, a negative number, a gap between two rows (2) and the number behind
    // the last row (100002).
    for (int type : {0, 2, 999, -4, 100002}) {
        messages_.clear();
        EXPECT_EQ(main.OnOpenPage(type, 0), nullptr) << type;
        EXPECT_EQ(Texts(), QStringList{"该功能尚未实现。"}) << type;
    }
    EXPECT_EQ(Tabs(), 1);
}

// The move-in and move-out editors open with nothing preset, test their own right and never
// leave a tab behind, also after a saved move-in.
TEST_F(MainWindow, MoveInAndMoveOutTypesRunTheirEditorsModallyAndReturnNoPage) {
    CHostivaDlg& main = Main();
    // These rows carry right 0 and no refusal text, so the message has to come from the editor
    // itself.
    SetRights({});
    for (int type : {503, 504}) {
        messages_.clear();
        EXPECT_EQ(main.OnOpenPage(type, 0), nullptr);
        EXPECT_EQ(Texts(), QStringList{"您没有入住/迁出记录的编辑权限。"}) << type;
    }
    SetRights({2});
    QStringList titles;
    // One step for both editors: it returns false for any other window, and otherwise notes the
    // title before closing.
    const ModalDriver::Step close = [&](QWidget* w) {
        auto* in = qobject_cast<CMoveInAeDlg_PsA*>(w);
        auto* out = qobject_cast<CMoveOutAeDlg_PsA*>(w);
        if (!in && !out)
            return false;
        titles << w->windowTitle();
        EXPECT_EQ(in ? in->m_nID : out->m_nID, -1);
        static_cast<QDialog*>(w)->reject();
        return true;
    };
    // Three steps for three requests. Type 503 is asked for twice, to show that a modal type is
    // run anew and not remembered like an open page.
    ModalDriver driver({close, close, close});
    EXPECT_EQ(main.OnOpenPage(503, 0), nullptr);
    EXPECT_EQ(main.OnOpenPage(504, 0), nullptr);
    EXPECT_EQ(main.OnOpenPage(503, 0), nullptr);
    EXPECT_EQ(titles, (QStringList{"人员入住", "人员迁出", "人员入住"}));
    EXPECT_EQ(Tabs(), 1);
}

TEST_F(MainWindow, ModalPasswordTypeRunsItsDialogEveryTimeAndReturnsNoPage) {
    CHostivaDlg& main = Main();
    SetRights({});
    int runs = 0;
    ModalDriver cancel({[&](QWidget* w) {
        auto* dlg = qobject_cast<COperatorPasswordDlg_SysA*>(w);
        if (dlg) {
            ++runs;
            dlg->reject();
        }
        return dlg != nullptr;
    }});
    EXPECT_EQ(main.OnOpenPage(1101, 0), nullptr);
    // The second time the dialog saves a new password; still no page.
    ModalDriver save({[&](QWidget* w) {
        auto* dlg = qobject_cast<COperatorPasswordDlg_SysA*>(w);
        if (dlg) {
            ++runs;
            // The fixture writes just rights rows for operator 77, so the password is changed as
            // operator 2.
            ZTGetVariant().m_nOperatorID = 2;
            dlg->NewEdit()->setText("neu");
            dlg->RepeatEdit()->setText("neu");
            dlg->OnOK();
        }
        return dlg != nullptr;
    }});
    EXPECT_EQ(main.OnOpenPage(1101, 0), nullptr);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Tabs(), 1);
    EXPECT_EQ(Texts(), QStringList{"密码已修改。"}); // no right was asked for
}

TEST_F(MainWindow, OpenTypeIsSelectedAgainWithoutASecondRightTest) {
    CHostivaDlg& main = Main();
    // The two pages take tabs 1 and 2, so the second one is in front when the first is asked for
    // again.
    CBasePageDialog* rooms = main.OnOpenPage(507, 0);
    CBasePageDialog* things = main.OnOpenPage(101, 0);
    ASSERT_TRUE(rooms && things);
    // With no rights left, a repeated right test would show a refusal. The page that is already
    // open must come back without one.
    SetRights({});
    messages_.clear();
    EXPECT_EQ(main.OnOpenPage(507, 0), rooms);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(Tabs(), 3);
    EXPECT_EQ(main.TabCtrl().GetCurSel(), 1);
    EXPECT_FALSE(rooms->isHidden());
    EXPECT_TRUE(things->isHidden());
    // Selecting the page that is in front already keeps it in view.
    EXPECT_EQ(main.OnOpenPage(507, 0), rooms);
    EXPECT_FALSE(rooms->isHidden());
}

TEST_F(MainWindow, RoomHistoryShowsTheRequestedRoomAndKeepsItWhenAskedAgain) {
    CHostivaDlg& main = Main();
    db::RecordsetPtr rs = db::CreateRecordset();
    // Takes the room with the most stays and the runner-up from the data, so the test depends on
    // no fixed room number.
    rs->Open("SELECT nRoomID, COUNT(*) AS n FROM InOut GROUP BY nRoomID ORDER BY n DESC",
             ZTGetVariant().m_pConnection);
    // Both values must be read before MoveNext, which leaves this row.
    const long room = rs->GetCollect("nRoomID").ToInt32();
    const int stays = rs->GetCollect("n").ToInt32();
    rs->MoveNext();
    const long other = rs->GetCollect("nRoomID").ToInt32();
    rs->Close();

    auto* page = dynamic_cast<CRoomInOutListDlg_Ps*>(main.OnOpenPage(506, room));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetRoomID(), room);
    // One row more than the stays, for the header.
    EXPECT_EQ(page->Grid()->GetRows(), stays + 1);
    // Asking for another room selects the open page but leaves its room alone: afterOpen belongs
    // to a newly opened page.
    EXPECT_EQ(main.OnOpenPage(506, other), page);
    EXPECT_EQ(page->GetRoomID(), room);
    EXPECT_EQ(page->Grid()->GetRows(), stays + 1);
}

TEST_F(MainWindow, PagesCloseFromTheirOwnRequestAndFromTheStripsCloseButton) {
    CHostivaDlg& main = Main();
    // A QPointer turns null when its page is deleted, which is how the test sees that a page is
    // really gone.
    QPointer<CBasePageDialog> rooms = main.OnOpenPage(507, 0);
    QPointer<CBasePageDialog> people = main.OnOpenPage(508, 0);
    ASSERT_TRUE(rooms && people);

    people->OnTBExit(); // posted: the page is still there while its handler runs
    EXPECT_TRUE(people);
    // No event loop runs in the test, so the posted request is delivered by hand; the page is
    // deleted in this call.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(people);
    ASSERT_EQ(Tabs(), 2);
    // The closed page was the last tab, so the one to its left comes to the front.
    EXPECT_EQ(main.TabCtrl().GetCurSel(), 1);
    EXPECT_FALSE(rooms->isHidden());

    main.OnClosePage(&main); // names no tab
    EXPECT_EQ(Tabs(), 2);

    CZTTabCtrl& tab = main.TabCtrl();
    QTest::mouseClick(&tab, Qt::LeftButton, {}, tab.CloseButtonRect(1).center());
    EXPECT_FALSE(rooms);
    ASSERT_EQ(Tabs(), 1);
    EXPECT_EQ(tab.GetCurSel(), 0);
    EXPECT_FALSE(main.PageOf(0)->isHidden());
}

TEST_F(MainWindow, PageWhoseCreateFailsIsRemovedWithItsTabAndReportedAsNone) {
    // Two ways to fail: a page whose Create returns false, and a maker that returns no page at
    // all. Both use right 1, which the operator has, so the failure is reached and not a refusal.
    std::vector<PageType> table = {
        {42, 1, u"", u"坏页", [] { return static_cast<CBasePageDialog*>(new FailingPage); }},
        {43, 1, u"", u"无页", [] { return static_cast<CBasePageDialog*>(nullptr); }}};
    CHostivaDlg& main = Main(table);
    FailingPage::destroyed = 0;
    for (int type : {42, 43}) {
        EXPECT_EQ(main.OnOpenPage(type, 0), nullptr) << type;
        EXPECT_EQ(Tabs(), 1);
        EXPECT_EQ(main.TabCtrl().GetCurSel(), 0);
    }
    // One deletion, from type 42: the page was neither leaked nor deleted twice. Type 43 made
    // none.
    EXPECT_EQ(FailingPage::destroyed, 1);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(MainWindow, ResizingMovesEveryPageTheHiddenOnesToo) {
    CHostivaDlg& main = Main();
    CBasePageDialog* rooms = main.OnOpenPage(507, 0);
    CBasePageDialog* people = main.OnOpenPage(508, 0);
    main.resize(1111, 666);
    // Two of these three are hidden. They must follow too, or they would appear in the old size
    // when their tab is chosen.
    for (CBasePageDialog* page : {main.PageOf(0), rooms, people})
        EXPECT_EQ(page->geometry(), main.PageArea());
    EXPECT_EQ(main.PageArea().width(), 1111);
    // QRect::bottom is the last row inside the rectangle, so one more gives the window's height.
    EXPECT_EQ(main.PageArea().bottom() + 1, 666);
    EXPECT_EQ(main.TabCtrl().width(), 1111);
}

TEST_F(MainWindow, LogOutEndsWithOkOnlyWhenConfirmed) {
    CHostivaDlg& main = Main();
    // The answer the replaced message box gives. With No the window must stay as it is, navigation
    // page included.
    answer_ = platform::IDNO;
    main.OnLogout();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "是否注销登陆？");
    EXPECT_EQ(messages_[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(messages_[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(Tabs(), 1);
    EXPECT_TRUE(main.PageOf(0));
    answer_ = platform::IDYES;
    main.OnLogout();
    // Logging out ends with IDOK, leaving the program with IDCANCEL; the two endings can be told
    // apart by the result.
    EXPECT_EQ(main.result(), platform::IDOK);
}

TEST_F(MainWindow, EndingSavesThePlacementThenEndsEveryPage) {
    CHostivaDlg& main = Main();
    QPointer<CBasePageDialog> nav = main.PageOf(0);
    QPointer<CBasePageDialog> rooms = main.OnOpenPage(507, 0);
    // Position 40, 50 and size 900 by 600 must be stored as edges: right 40 + 900 = 940, bottom 50
    // + 600 = 650.
    main.setGeometry(40, 50, 900, 600);
    main.Action(platform::IDCANCEL)->trigger();
    EXPECT_EQ(main.result(), platform::IDCANCEL);
    // The pages are gone although the window object itself lives until TearDown.
    EXPECT_FALSE(nav);
    EXPECT_FALSE(rooms);
    const platform::IniFile ini(folder_ + "Hostiva.ini");
    EXPECT_EQ(ini.GetString("Window", "FullScreen"), "0");
    EXPECT_EQ(ini.GetInt("Window", "left", -1), 40);
    EXPECT_EQ(ini.GetInt("Window", "top", -1), 50);
    EXPECT_EQ(ini.GetInt("Window", "right", -1), 940);
    EXPECT_EQ(ini.GetInt("Window", "bottom", -1), 650);
}

TEST_F(MainWindow, PlacementOfTheLastRunIsTakenBack) {
    platform::IniFile ini(folder_ + "Hostiva.ini");
    ini.WriteString("Window", "FullScreen", "1");
    ini.WriteInt("Window", "left", 30);
    ini.WriteInt("Window", "top", 40);
    ini.WriteInt("Window", "right", 730);
    ini.WriteInt("Window", "bottom", 540);
    {
        // Made directly, because Main would resize the window and hide the size read from the
        // file.
        CHostivaDlg main;
        EXPECT_TRUE(main.windowState() & Qt::WindowMaximized);
        // The edges 30, 40, 730 and 540 give 700 by 500. A maximized window also gets its normal
        // rectangle, to return to.
        EXPECT_EQ(main.geometry(), QRect(30, 40, 700, 500));
    }
    ini.WriteString("Window", "FullScreen", "0");
    // Partly off the screen: left -200 and right 500 are shifted by 200, so the window starts at 0
    // and is still 700 wide. Top and bottom keep their values from above.
    ini.WriteInt("Window", "left", -200);
    ini.WriteInt("Window", "right", 500);
    CHostivaDlg main;
    EXPECT_FALSE(main.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(main.geometry(), QRect(0, 40, 700, 500));
}

TEST_F(MainWindow, NavigationEntriesOpenTheirPagesThroughTheMainWindow) {
    CHostivaDlg& main = Main();
    auto* nav = dynamic_cast<CNavigationDlg_Nav*>(main.PageOf(0));
    ASSERT_TRUE(nav);
    for (const NavigationEntry& entry : kNavigationEntries)
        EXPECT_TRUE(nav->EntryButton(entry.pageType)) << entry.pageType;
    nav->EntryButton(509)->click();
    ASSERT_EQ(Tabs(), 2);
    EXPECT_EQ(main.PageOf(1)->m_nPageType, 509);

    // The room-history entry takes the room chosen beside it.
    nav->RoomBox()->setCurrentIndex(3);
    // The box carries the room's id as item data, which is what the history page must receive.
    const long room = nav->RoomBox()->currentData().toInt();
    ASSERT_GT(room, 0);
    nav->EntryButton(506)->click();
    // Tab 2, since page 509 opened before it and took tab 1.
    auto* history = dynamic_cast<CRoomInOutListDlg_Ps*>(main.PageOf(2));
    ASSERT_TRUE(history);
    EXPECT_EQ(history->GetRoomID(), room);
}

TEST_F(MainWindow, AtTheDefaultSizeTheTabOfEveryOpenedPageStaysInSight) {
    CHostivaDlg& main = Main();
    main.resize(CHostivaDlg::TemplateSize());
    // Lets the resize reach the tab strip before tabs are added.
    QApplication::processEvents();
    CZTTabCtrl& strip = main.TabCtrl();
    for (const PageCase& c : kPageCases) {
        ASSERT_TRUE(main.OnOpenPage(c.type, 0)) << c.type;
        EXPECT_TRUE(strip.IsItemVisible(strip.GetCurSel())) << c.type;
    }
    // Shows that the tabs no longer fit side by side; otherwise the visibility checks would hold
    // without any scrolling.
    ASSERT_TRUE(strip.HasScrollButtons());
    // Going back to any page, from the navigation tab on, brings its tab into sight too.
    for (int i = 0; i < strip.GetItemCount(); ++i) {
        strip.SetCurSel(i);
        EXPECT_TRUE(strip.IsItemVisible(i)) << i;
        EXPECT_FALSE(main.PageOf(i)->isHidden()) << i;
    }
}

TEST_F(MainWindow, CtrlTabWalksThePagesAlsoFromAPageThatHasATabStripOfItsOwn) {
    CHostivaDlg& main = Main();
    main.activateWindow();
    // Keyboard focus works only in an active window, so the test waits for that before sending
    // keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    CBasePageDialog* rooms = main.OnOpenPage(4, 0);
    CBasePageDialog* certificates = main.OnOpenPage(702, 0); // holds a strip of its own
    ASSERT_TRUE(rooms && certificates);
    ASSERT_TRUE(certificates->findChild<CZTTabCtrl*>());
    QWidget* field = certificates->findChild<QLineEdit*>();
    ASSERT_TRUE(field);
    // The focus sits inside the page with the inner strip, where the keys could be caught by the
    // wrong strip.
    field->setFocus();
    // Tabs are navigation 0, rooms 1 and certificates 2. Forward from 2 wraps to 0, back from 0
    // wraps to 2, and once more back gives 1.
    QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(main.TabCtrl().GetCurSel(), 0); // wrapped to the navigation page
    // Qt reports Tab with Shift as Key_Backtab. The receiver is looked up anew because changing
    // the page moved the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(main.TabCtrl().GetCurSel(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(main.TabCtrl().GetCurSel(), 1);
    EXPECT_FALSE(rooms->isHidden());
}

namespace {

// Finds the item by id and clicks its middle, so a changed order of buttons does not matter. A
// missing id is recorded as a failure and the test goes on.
void ClickToolbarItem(BSimulateToolbar& toolbar, unsigned id) {
    for (int i = 0; i < toolbar.GetItemCount(); ++i)
        if (toolbar.ItemID(i) == id) {
            const QRect r = toolbar.ItemRect(i);
            QTest::mouseClick(&toolbar, Qt::LeftButton, {}, r.center());
            return;
        }
    ADD_FAILURE() << "no toolbar item " << id;
}

} // namespace

TEST_F(MainWindow, RoomUsagePageMovesAPersonIntoAnEmptyBedAndOutAgain) {
    CHostivaDlg& main = Main();
    auto* page = dynamic_cast<CRoomResideDlg_Ps*>(main.OnOpenPage(507, 0));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    ASSERT_TRUE(page->isVisible());
    int group = -1, room = -1;
    // Translates room id 5 into the group and room positions that the map's own calls take.
    ASSERT_TRUE(page->FindRoom(5, group, room)); // A201, every bed free
    ASSERT_TRUE(page->m_map.IsBedEmpty(group, room, 0));

    // Chooses the bed that the toolbar command will work on.
    PressBed(*page, 5, 0);
    // Created before the click, because the click does not return until the editor has been
    // closed.
    ModalDriver moveIn({[](QWidget* w) {
        auto* editor = qobject_cast<CMoveInAeDlg_PsA*>(w);
        if (!editor)
            return false;
        QTest::keyClicks(&editor->PersonEdit(), "T012");
        editor->PersonEdit().QueryOnly(); // leaving the edit looks the code up
        ClickToolbarItem(editor->m_wndToolbar, 7);
        return true;
    }});
    ClickToolbarItem(page->m_wndToolbar, CRoomResideDlg_Ps::ID_MOVE_IN);
    // Shows that the editor really came up and was filled in; without it a click without effect
    // would be noticed later and less clearly.
    EXPECT_EQ(moveIn.StepsDone(), 1u);
    EXPECT_EQ(page->m_map.GetBedName(group, room, 0),
              CRoomResideDlg_Ps::BedLabel("T012", "马琳丽"));
    // Kept now, because once the person has moved out the bed no longer leads to the stay that the
    // last query looks for.
    const long stay = page->StayOfBed(group, room, 0);
    ASSERT_GT(stay, 0);

    PressBed(*page, 5, 0);
    ModalDriver moveOut({[](QWidget* w) {
        auto* editor = qobject_cast<CMoveOutAeDlg_PsA*>(w);
        if (!editor)
            return false;
        ClickToolbarItem(editor->m_wndToolbar, 7);
        return true;
    }});
    ClickToolbarItem(page->m_wndToolbar, CRoomResideDlg_Ps::ID_MOVE_OUT);
    EXPECT_EQ(moveOut.StepsDone(), 1u);
    EXPECT_TRUE(page->m_map.IsBedEmpty(group, room, 0));
    db::RecordsetPtr rs = ZTGetVariant().m_pConnection->Execute(
        QStringLiteral("SELECT dtOut FROM InOut WHERE nID=%1").arg(stay), nullptr, db::adCmdText);
    // Moving out must end the stay by giving it a date; its row stays in the table as history.
    EXPECT_FALSE(rs->GetCollect("dtOut").IsNull());
    rs->Close();
    EXPECT_TRUE(messages_.empty());
}
