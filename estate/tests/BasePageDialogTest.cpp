/*
 * Checks the base page through a small test page: reading column widths, saving them on close,
 * passing toolbar clicks on, and layout. Widths travel from an ini file in a temporary directory
 * to the grid when the page is created, and back when its window is destroyed. PageFixture
 * redirects the application path there, so it has to run before a page is created.
 */
#include "estate/BasePageDialog.h"

#include "foundation/core/ZTVariant.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct WidthCase {
    const char* value;
    std::vector<int> widths;
};
// Found by the test framework through the argument's type; failures then show the quoted input
// instead of raw bytes.
void PrintTo(const WidthCase& c, std::ostream* os) {
    *os << '"' << c.value << '"';
}

class ParseWidths : public testing::TestWithParam<WidthCase> {};

// Serves as page and as host, so one class can stand on both sides of a close request. It counts
// adds and remembers which page asked to close.
class TestPage : public CBasePageDialog, public IPageHost {
public:
    explicit TestPage(int cols) : CBasePageDialog(0, nullptr, 4) {
        m_pGrid = &grid;
        m_nLayout = 1;
        // The grid is a member and a child widget at once. Members are destroyed before the
        // QWidget base, so it leaves the parent's child list before the parent would delete it.
        grid.setParent(this);
        grid.CreateData();
        grid.SetCols(cols);
    }
    bool OnInitDialog() override {
        CBasePageDialog::OnInitDialog();
        AddToolbarButton(1);
        AddToolbarButton(6);
        AddToolbarButton(14); // an editor item: the page does not know it
        LoadGridColsWidth(&grid, QStringLiteral("Room"));
        return true;
    }
    void OnTBAdd() override { ++adds; }
    void OnClosePage(QWidget* page) override { closed = page; }
    CCorvaneGrid grid;
    int adds = 0;
    QWidget* closed = nullptr;
};

struct PageFixture : testing::Test {
    QTemporaryDir dir;
    QString oldPath;
    void SetUp() override {
        ZTCreate();
        oldPath = ZTGetVariant().m_strAppPath;
        // The slash is needed because file names are joined directly to this path; Ini() must name
        // the same file as the page uses.
        ZTGetVariant().m_strAppPath = dir.path() + '/';
    }
    void TearDown() override { ZTGetVariant().m_strAppPath = oldPath; }
    platform::IniFile Ini() { return platform::IniFile(dir.path() + "/GridColsWidth.ini"); }
};

} // namespace

TEST_P(ParseWidths, ReadsNumbersClampedTo20To600) {
    const QVector<int> widths = ParseGridColsWidth(QString::fromUtf8(GetParam().value));
    EXPECT_EQ(std::vector<int>(widths.begin(), widths.end()), GetParam().widths);
}

// An empty field between commas counts as a width and becomes 20, but a trailing comma adds none.
// A semicolon ends the reading, and a number too large for an int ends at 600.
INSTANTIATE_TEST_SUITE_P(GridColsWidth, ParseWidths,
                         testing::Values(WidthCase{"80, 150 ,200", {80, 150, 200}},
                                         WidthCase{"80 150 200", {80, 150, 200}},
                                         WidthCase{"10,900", {20, 600}}, WidthCase{"80;150", {80}},
                                         WidthCase{"80,,150", {80, 20, 150}},
                                         WidthCase{"abc", {20}}, WidthCase{"80,", {80}},
                                         WidthCase{"  ", {}}, WidthCase{"-5,+70", {20, 70}},
                                         WidthCase{"99999999999999999999", {600}}));

TEST_F(PageFixture, WidthsAreReadAppliedAndWrittenBackOnlyWhenChanged) {
    Ini().WriteString("Room", "Value", "10,900");
    {
        TestPage page(2);
        page.Create(nullptr);
        EXPECT_EQ(page.grid.GetColWidth(0), 20);
        EXPECT_EQ(page.grid.GetColWidth(1), 600);
        page.DestroyWindow();
    }
    // Clamping 10 and 900 to 20 and 600 on reading does not count as a change.
    EXPECT_EQ(Ini().GetString("Room", "Value"), "10,900"); // untouched: nothing written
    {
        TestPage page(3); // the column count changed
        page.Create(nullptr);
        // The stored text has two numbers for three columns; changing the third makes the close
        // write all three, with the clamped values for the first two.
        page.grid.SetColWidth(2, 77);
        page.DestroyWindow();
    }
    EXPECT_EQ(Ini().GetString("Room", "Value"), "20,600,77");
}

TEST_F(PageFixture, MoreNumbersThanColumnsAreDroppedAtTheFirstClose) {
    Ini().WriteString("Room", "Value", "80,90,100,110");
    TestPage page(2);
    page.Create(nullptr);
    EXPECT_EQ(page.grid.GetColWidth(1), 90);
    page.DestroyWindow();
    // Surplus numbers alone cause a write, though no width was changed.
    EXPECT_EQ(Ini().GetString("Room", "Value"), "80,90");
}

TEST_F(PageFixture, ToolbarDispatchAndQueuedCloseRequest) {
    TestPage page(1);
    TestPage host(1); // stands in for the main window
    page.Create(&host);
    EXPECT_FALSE(page.isVisible());
    EXPECT_EQ(page.m_wndToolbar.GetItemCount(), 2);
    page.On_SimulateToolbar_ClickItem(&page.m_wndToolbar, 0, 1);
    EXPECT_EQ(page.adds, 1);
    BSimulateToolbar other;
    page.On_SimulateToolbar_ClickItem(&other, 0, 1); // another strip's click
    EXPECT_EQ(page.adds, 1);
    page.On_SimulateToolbar_ClickItem(&page.m_wndToolbar, 0, 6);
    // The request is queued, so the page is not closed from inside its own toolbar's click; it
    // arrives once events are processed.
    EXPECT_EQ(host.closed, nullptr); // not while the click is handled
    QCoreApplication::processEvents();
    EXPECT_EQ(host.closed, &page);
    // Both objects live on the stack and host is destroyed first. As its child, page would be
    // deleted by host and then destroyed again.
    page.setParent(nullptr);
}

TEST_F(PageFixture, LayoutOnePlacesStripAndGrid) {
    TestPage page(1);
    page.Create(nullptr);
    page.MoveWindow(0, 24, 800, 600); // hidden, as pages are when the main window lays out
    // The strip keeps 1 pixel free on each side: 800 - 2 = 798. It ends at 1 + 51 = 52, where the
    // grid starts and takes the remaining 600 - 52 = 548.
    EXPECT_EQ(page.m_wndToolbar.geometry(), QRect(1, 1, 798, 51));
    EXPECT_EQ(page.grid.geometry(), QRect(0, 52, 800, 548));
}
