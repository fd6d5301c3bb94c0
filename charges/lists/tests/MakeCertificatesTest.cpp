#include "charges/editors/LevyxCertBatchAddDlg_CCA.h"
#include "charges/editors/tests/ChargeFixture.h"
#include "charges/lists/MakeLevyxCertDlg_CC.h"
#include "estate/editors/tests/EditorRun.h"
#include "estate/lists/tests/PageRun.h"
#include "outside/select/SelLevyxItemDlg.h"

#include <QLineEdit>
#include <memory>
#include <set>

namespace {

class MakeCertificates : public ChargeFixture {
protected:
    std::unique_ptr<CMakeLevyxCertDlg_CC> Open() {
        auto page = std::make_unique<CMakeLevyxCertDlg_CC>(nullptr);
        EXPECT_TRUE(page->Create(&host));
        page->MoveWindow(0, 24, 1000, 676);
        page->show();
        return page;
    }
    static void ChooseItem(CMakeLevyxCertDlg_CC& page, const QString& name) {
        page.m_editItem.setText(name);
        page.m_editItem.QueryOnly();
    }
    static std::set<long> Listed(CCorvaneGrid& grid) {
        std::set<long> ids;
        for (int row = 1; row < grid.GetRows(); ++row)
            ids.insert(static_cast<long>(grid.GetRowData(row)));
        return ids;
    }
    static std::set<QString> Rooms(CCorvaneGrid& grid) {
        std::set<QString> rooms;
        for (int row = 1; row < grid.GetRows(); ++row)
            rooms.insert(grid.GetCellValue(row, 2));
        return rooms;
    }
    static void SelectNode(CMakeLevyxCertDlg_CC& page, long id, short type) {
        page.m_tree.SelectItem(type == CDerurTreeCtrl::AllAreas ? page.m_tree.GetRootItem()
                                                                : page.m_tree.FindItem(id, type));
    }
    static void SelectRows(CCorvaneGrid& grid, const std::set<long>& ids) {
        for (int row = 1; row < grid.GetRows(); ++row)
            if (ids.count(static_cast<long>(grid.GetRowData(row))))
                grid.SetRowSelect(row);
    }

    PageHost host;
};

} // namespace

TEST_F(MakeCertificates, PendingTabListsTheStaysOfTheRangeWithoutACertificateOfTheItem) {
    struct Case {
        const char* name;
        const char* in;
        const char* out;
        long certItem; // 0: none
        bool listed;
    };
    const Case cases[] = {
        {"moved out on the last day", "2007-01-10", "2007-03-31", 0, true},
        {"moved out on the first day", "2007-01-10", "2007-03-01", 0, true},
        {"moved out the day before the month", "2007-01-10", "2007-02-28", 0, false},
        {"moved in on the last day, still there", "2007-03-31", "", 0, true},
        {"moves in on the next month's first day", "2007-04-01", "", 0, false},
        {"stay spanning the month", "2007-02-01", "2007-04-15", 0, true},
        {"certificate of the chosen item", "2007-02-01", "", 1, false},
        {"certificate of another item", "2007-02-01", "", 2, true},
    };
    // A certificate without a stay must not hide the other stays.
    Connection()->Execute("INSERT INTO LevyxCert (nItemID, nInOutID, decMoney, bAcceptFinish) "
                          "VALUES (1, NULL, 5, 0)");
    std::vector<long> stays;
    for (const Case& c : cases) {
        stays.push_back(AddStay(1, 2, 0, c.in, c.out));
        if (c.certItem)
            AddCert(c.certItem, stays.back(), "10");
    }
    auto page = Open();
    page->m_pagePending.SetDates(QDate(2007, 3, 1), QDate(2007, 3, 31));
    ChooseItem(*page, "住宿费");
    ASSERT_EQ(page->m_pagePending.ItemID(), 1);
    const std::set<long> listed = Listed(page->m_pagePending.m_grid);
    for (std::size_t i = 0; i < stays.size(); ++i)
        EXPECT_EQ(listed.count(stays[i]) > 0, cases[i].listed) << cases[i].name;
}

TEST_F(MakeCertificates, RowsShowPersonRoomBedFromOneAndDates) {
    const long stay = AddStay(1, 2, 2, "2007-03-05", "2007-03-20");
    auto page = Open();
    page->m_pagePending.SetDates(QDate(2007, 3, 1), QDate(2007, 3, 31));
    ChooseItem(*page, "住宿费");
    CCorvaneGrid& grid = page->m_pagePending.m_grid;
    const int row = RowOf(grid, stay);
    ASSERT_GT(row, 0);
    QStringList cells;
    for (int col = 1; col <= 5; ++col)
        cells << grid.GetCellValue(row, col);
    EXPECT_EQ(cells, (QStringList{"朱伟超", "A102", "3", "2007-03-05", "2007-03-20"}));
}

TEST_F(MakeCertificates, HouseTreeNarrowsBothTabs) {
    // One certificate of the item in each district.
    AddCert(1, 1, "10");  // room A101, district 东区
    AddCert(1, 38, "10"); // room of district 3 or 2
    auto page = Open();
    page->m_pagePending.SetDates(QDate(2006, 1, 1), QDate(2006, 1, 31));
    ChooseItem(*page, "住宿费");
    const std::set<QString> allPending = Rooms(page->m_pagePending.m_grid);
    const std::set<QString> allDone = Rooms(page->m_pageDone.m_grid);
    ASSERT_EQ(page->m_pageDone.m_grid.GetRows(), 3);

    SelectNode(*page, 1, CDerurTreeCtrl::District); // 东区: buildings A and B
    for (CCorvaneGrid* grid : {&page->m_pagePending.m_grid, &page->m_pageDone.m_grid}) {
        const std::set<QString> rooms = Rooms(*grid);
        ASSERT_FALSE(rooms.empty());
        for (const QString& room : rooms)
            EXPECT_TRUE(room.startsWith('A') || room.startsWith('B')) << room.toStdString();
    }
    EXPECT_EQ(Rooms(page->m_pageDone.m_grid), std::set<QString>{"A101"});

    SelectNode(*page, 2, CDerurTreeCtrl::Building); // B
    for (const QString& room : Rooms(page->m_pagePending.m_grid))
        EXPECT_TRUE(room.startsWith('B')) << room.toStdString();
    EXPECT_EQ(page->m_pageDone.m_grid.GetRows(), 1);

    SelectNode(*page, -1, CDerurTreeCtrl::AllAreas);
    EXPECT_EQ(Rooms(page->m_pagePending.m_grid), allPending);
    EXPECT_EQ(Rooms(page->m_pageDone.m_grid), allDone);
}

TEST_F(MakeCertificates, TypingWithoutChoosingKeepsThePreviousItem) {
    auto page = Open();
    ChooseItem(*page, "住宿费");
    const int rows = page->m_pagePending.m_grid.GetRows();
    page->m_editItem.setText("水");
    EXPECT_EQ(page->m_pagePending.ItemID(), 1);
    EXPECT_EQ(page->m_pageDone.ItemID(), 1);
    EXPECT_EQ(page->m_pagePending.m_grid.GetRows(), rows);
}

TEST_F(MakeCertificates, SelectedStaysGetCertificatesAndMoveToTheDoneTab) {
    auto page = Open();
    page->m_pagePending.SetDates(QDate(2006, 1, 1), QDate(2006, 1, 31));
    ChooseItem(*page, "水费");
    ASSERT_GT(page->m_pagePending.m_grid.GetRows(), 3);
    SelectRows(page->m_pagePending.m_grid, {1, 2});
    QStringList handed;
    WhenModal<CLevyxCertBatchAddDlg_CCA>([&](CLevyxCertBatchAddDlg_CCA& dialog) {
        EXPECT_EQ(dialog.m_nItemID, 2);
        for (int row = 1; row < dialog.m_grid.GetRows(); ++row)
            handed << dialog.m_grid.GetCellValue(row, 1);
        SetText(dialog, CLevyxCertBatchAddDlg_CCA::IDC_MONEY, "1234.5");
        dialog.OnTBSave_x();
    });
    page->On_SimulateToolbar_ClickItem(page->m_pToolbar1, 0, CMakeLevyxCertDlg_CC::kMakeItem);
    EXPECT_EQ(handed, (QStringList{"朱伟超", "林慧"}));
    const std::set<long> pending = Listed(page->m_pagePending.m_grid);
    EXPECT_FALSE(pending.count(1));
    EXPECT_FALSE(pending.count(2));

    page->m_tab.SetCurSel(1);
    EXPECT_FALSE(page->m_pageDone.isHidden());
    EXPECT_TRUE(page->m_pagePending.isHidden());
    EXPECT_FALSE(page->m_wndToolbar2.isHidden());
    CCorvaneGrid& done = page->m_pageDone.m_grid;
    ASSERT_EQ(done.GetRows(), 3);
    for (int row = 1; row < 3; ++row) {
        EXPECT_EQ(done.GetCellValue(row, 6), "1,234.50");
        EXPECT_EQ(done.GetCellValue(row, 7), "");
    }
}

TEST_F(MakeCertificates, SaveFromTheCloseQuestionReloadsThePendingTabToo) {
    auto page = Open();
    page->m_pagePending.SetDates(QDate(2006, 1, 1), QDate(2006, 1, 31));
    ChooseItem(*page, "水费");
    SelectRows(page->m_pagePending.m_grid, {6});
    WhenModal<CLevyxCertBatchAddDlg_CCA>([&](CLevyxCertBatchAddDlg_CCA& dialog) {
        SetText(dialog, CLevyxCertBatchAddDlg_CCA::IDC_MONEY, "9");
        answers = {platform::IDYES};
        dialog.OnTBExit();
    });
    page->m_pagePending.MakeCertificates();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM LevyxCert WHERE nItemID=2 AND nInOutID=6"), 1);
    EXPECT_FALSE(Listed(page->m_pagePending.m_grid).count(6));
}

TEST_F(MakeCertificates, MakingWithoutASelectionExplainsHowToSelect) {
    auto page = Open();
    ChooseItem(*page, "水费");
    bool opened = false;
    WhenModal<CLevyxCertBatchAddDlg_CCA>([&](CLevyxCertBatchAddDlg_CCA&) { opened = true; });
    page->m_pagePending.MakeCertificates();
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "请在表格中选择需要生成费用凭证的记录。\r\n\r\n"
                             "可按住“Ctrl”或者“Shift”键同时选择多条记录。");
    EXPECT_EQ(shown[0].icon, platform::MsgIcon::Information);
}

TEST_F(MakeCertificates, DoneTabMarksCollectedCertificatesAndDeletesOnlyOpenOnes) {
    const long open = AddCert(3, 1, "5");
    const long collected = AddCert(3, 6, "5");
    CLevyxCertTable(Connection()).SetAcceptFinish(collected);
    auto page = Open();
    ChooseItem(*page, "电费");
    page->m_tab.SetCurSel(1);
    CCorvaneGrid& done = page->m_pageDone.m_grid;
    ASSERT_EQ(done.GetRows(), 3);
    EXPECT_EQ(done.GetCellValue(RowOf(done, open), 7), "");
    EXPECT_EQ(done.GetCellValue(RowOf(done, collected), 7), "√");

    done.SetFocusRow(RowOf(done, collected));
    page->On_SimulateToolbar_ClickItem(&page->m_wndToolbar2, 0, CMakeLevyxCertDlg_CC::kDeleteItem);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "是否删除选择的数据？");
    EXPECT_EQ(shown[1].icon, platform::MsgIcon::None);
    EXPECT_EQ(done.GetRows(), 3);

    shown.clear();
    done.SetFocusRow(RowOf(done, open));
    page->m_pageDone.DeleteCertificate();
    EXPECT_EQ(done.GetRows(), 2);
    EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM LevyxCert WHERE nID=%1").arg(open)), 0);

    page->m_pageDone.m_grid.SetRows(1);
    page->m_pageDone.DeleteCertificate();
    EXPECT_EQ(Texts().last(), "请在表格中选择需要删除的记录。");
}

TEST_F(MakeCertificates, ItemChosenInTheChooserReachesBothTabs) {
    auto page = Open();
    WhenModal<CSelLevyxItemDlg>([](CSelLevyxItemDlg& chooser) {
        for (int row = 1; row < chooser.m_grid.GetRows(); ++row)
            if (static_cast<long>(chooser.m_grid.GetRowData(row)) == 2)
                chooser.m_grid.SetFocusRow(row);
        chooser.accept();
    });
    page->OnButtonItem();
    EXPECT_EQ(page->m_editItem.text(), "水费");
    EXPECT_EQ(page->m_editItem.GetSelID(), 2);
    EXPECT_EQ(page->m_pagePending.ItemID(), 2);
    EXPECT_EQ(page->m_pageDone.ItemID(), 2);

    WhenModal<CSelLevyxItemDlg>([](CSelLevyxItemDlg& chooser) { chooser.reject(); });
    page->OnButtonItem();
    EXPECT_EQ(page->m_editItem.text(), "水费");
    EXPECT_EQ(page->m_pagePending.ItemID(), 2);
}

TEST_F(MakeCertificates, CloseOnEitherStripAsksTheMainWindowToClose) {
    for (bool second : {false, true}) {
        SCOPED_TRACE(second);
        auto page = Open();
        host.closed = nullptr;
        if (second)
            page->m_tab.SetCurSel(1);
        page->On_SimulateToolbar_ClickItem(second ? &page->m_wndToolbar2 : page->m_pToolbar1, 0, 6);
        QApplication::processEvents();
        EXPECT_EQ(host.closed, page.get());
    }
}
