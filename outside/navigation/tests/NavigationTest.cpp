/*
 * Drives the navigation page against a freshly made example data set and checks which page
 * requests reach the window that hosts it. The fixture opens the data set on the shared connection
 * and creates the page under an Opener, which only writes requests down; tests then click entries
 * and compare the recorded pairs. Other tests check the group titles and the layout at the default
 * size. The last one needs no data and checks how a request finds its receiver through nested
 * widgets.
 */
#include "data/DataSetMaker.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "outside/navigation/NavigationDlg_Nav.h"
#include "outside/navigation/PageOpener.h"
#include "platform/MessageBox.h"
#include "platform/db/Recordset.h"

#include "platform/DialogUnits.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// A window that records the open-page requests it receives.
struct Opener : QWidget, IPageOpener {
    // Page type and room ID of each request in order of arrival; room 0 means no particular room.
    std::vector<std::pair<int, long>> requests;
    CBasePageDialog* OnOpenPage(int type, long room) override {
        requests.emplace_back(type, room);
        return nullptr;
    }
};

// The page is declared after opener_ and so destroyed before it: a Qt parent deletes the children
// it still has, which must not happen to a member.
class Navigation : public testing::Test {
protected:
    void SetUp() override {
        // Every message is answered with 1 at once, so no box waits for a click during a test.
        old_ = platform::SetMessagePresenter([](const platform::MessageRequest&) { return 1; });
        datasets::DataSetOptions options;
        options.content = datasets::DataSetContent::Example;
        datasets::CreateDataSet(dir_.filePath("Example.hdb"), 510, options);
        ZTCreate();
        // A failure here ends SetUp before the page is created, and the test body is skipped;
        // TearDown still runs.
        ASSERT_EQ(ZTF::OpenDb(ZTGetVariant().m_pConnection, dir_.filePath("Example.hdb")), 1);
        nav_.Create(&opener_);
    }
    void TearDown() override {
        // The reverse of SetUp: the page goes while the shared state and its connection still
        // exist.
        nav_.DestroyWindow();
        ZTDestroy();
        platform::SetMessagePresenter(old_);
    }
    QTemporaryDir dir_;
    Opener opener_;
    CNavigationDlg_Nav nav_;
    platform::MessagePresenter old_;
};

} // namespace

TEST_F(Navigation, EveryEntryAsksItsWindowToOpenItsPageType) {
    std::vector<std::pair<int, long>> expected;
    for (const NavigationEntry& entry : kNavigationEntries) {
        QPushButton* button = nav_.EntryButton(entry.pageType);
        ASSERT_TRUE(button) << entry.pageType;
        EXPECT_EQ(button->text(), QString::fromUtf16(entry.text));
        // A click here would start a modal window and block the loop.
        if (entry.pageType == kReadMeterEntry)
            continue; // runs its window itself: a test of its own
        button->click();
        // Room 0 is also expected from the room history entry, whose box still stands on its first
        // item, all rooms.
        expected.emplace_back(entry.pageType, 0L);
    }
    // Comparing the whole list also catches a missing, doubled or misdirected request.
    EXPECT_EQ(opener_.requests, expected);
}

TEST_F(Navigation, EntriesAreGroupedInTheirOrder) {
    QStringList groups;
    for (QGroupBox* box : nav_.findChildren<QGroupBox*>())
        groups << box->title();
    EXPECT_EQ(groups, (QStringList{"房产", "住宿", "员工", "物品", "收费", "套账用户", "图层"}));
}

TEST_F(Navigation, RoomHistoryEntryTakesTheRoomChosenBesideIt) {
    QComboBox* rooms = nav_.RoomBox();
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open("SELECT COUNT(*) FROM Room", ZTGetVariant().m_pConnection);
    // One item more than there are rooms, because item 0 stands for all of them.
    EXPECT_EQ(rooms->count(), rs->GetCollect(0).ToInt32() + 1);
    rs->Close();
    EXPECT_EQ(rooms->itemText(0), "全部房间");
    rooms->setCurrentIndex(2);
    nav_.EntryButton(506)->click();
    ASSERT_EQ(opener_.requests.size(), 1u);
    EXPECT_EQ(opener_.requests[0].second, rooms->currentData().toInt());
    // An item without an ID would convert to 0 on both sides of the comparison above, so the ID
    // must also be a real one.
    EXPECT_GT(opener_.requests[0].second, 0);
}

TEST_F(Navigation, AtTheDefaultSizeEveryEntryFitsItsTextAndTheColumnsOfAllGroupsAlign) {
    // The page area of the main window at its default size: 568 x 397 dialog units, less the
    // menu bar and the tab strip.
    const platform::DialogBaseUnits units = platform::BaseUnitsOf(QApplication::font());
    // Dialog units depend on the font, so the pixel size is worked out from the one the
    // application uses.
    const int width = platform::DluToPixelsX(568, units);
    QMenuBar menu;
    menu.addMenu(QStringLiteral("系统(&S)"));
    const int height = platform::DluToPixelsY(397, units) - menu.sizeHint().height() - 24;
    opener_.resize(width, height + 24);
    // The 24 pixels taken off the height above are the tab strip; the page starts below it and
    // fills the rest of the window.
    nav_.setGeometry(0, 24, width, height);
    nav_.show();
    opener_.show();
    // Lets the pending layout and show events run, since the sizes and positions read below are
    // final only after them.
    QApplication::processEvents();

    QWidget* body = nav_.findChild<QWidget*>("navigationBody");
    ASSERT_TRUE(body);
    auto* scroll = nav_.findChild<QScrollArea*>();
    // Nothing beyond the right edge or below the bottom.
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    std::map<int, std::set<std::pair<int, int>>> columns; // x in the body -> (x, width) seen
    const QRect shown(QPoint(0, 0), scroll->viewport()->size());
    for (const NavigationEntry& entry : kNavigationEntries) {
        SCOPED_TRACE(entry.pageType);
        QPushButton* button = nav_.EntryButton(entry.pageType);
        EXPECT_GE(button->width(), button->sizeHint().width());
        const QRect onScreen(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(shown.contains(onScreen)) << "at " << onScreen.x() << "," << onScreen.y();
        // The room history button shares its cell with the room box, so the parent widget is
        // measured there; elsewhere the button is the cell itself.
        QWidget* cell = entry.pageType == CNavigationDlg_Nav::kRoomHistoryType
                            ? button->parentWidget()
                            : button;
        const int x = cell->mapTo(body, QPoint(0, 0)).x();
        // Two cells at x 12 that are 120 and 126 wide would leave two pairs under key 12 and fail
        // the width check below.
        columns[x].insert({x, cell->width()});
    }
    QComboBox* rooms = nav_.RoomBox();
    EXPECT_GE(rooms->width(), rooms->sizeHint().width()); // "全部房间" whole
    EXPECT_TRUE(
        shown.contains(QRect(rooms->mapTo(scroll->viewport(), QPoint(0, 0)), rooms->size())));
    // Every cell starts in one of three columns, and the cells of one column are equally wide.
    EXPECT_EQ(columns.size(), 3u);
    for (const auto& [x, seen] : columns)
        EXPECT_EQ(seen.size(), 1u) << "column at " << x;
}

TEST(PageOpener, RequestGoesToTheNearestWindowThatOpensPages) {
    Opener outer;
    Opener inner;
    // The chain upwards from page is plain, inner, outer. plain opens no pages and must be passed
    // over, and inner must stop the search before outer.
    inner.setParent(&outer);
    QWidget plain(&inner);
    QWidget page(&plain);
    SendOpenPage(&page, 507, 0);
    EXPECT_EQ(inner.requests.size(), 1u);
    EXPECT_TRUE(outer.requests.empty());
    QWidget alone;
    EXPECT_EQ(SendOpenPage(&alone, 507, 0), nullptr);
}
