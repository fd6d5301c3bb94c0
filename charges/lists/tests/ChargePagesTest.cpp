// The charge items page and the charge bills page.
#include "charges/editors/BillWriter.h"
#include "charges/editors/LevyxAcceptAeDlg_CCA.h"
#include "charges/editors/LevyxItemAeDlg_CCA.h"
#include "charges/editors/tests/ChargeFixture.h"
#include "charges/lists/LevyxAcceptDlg_CC.h"
#include "charges/lists/LevyxItemDlg_CC.h"
#include "estate/editors/tests/EditorRun.h"
#include "estate/lists/tests/PageRun.h"
#include "platform/FileDialog.h"
#include "platform/WallClock.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace {

class ChargePages : public ChargeFixture {
protected:
    template <class Page> std::unique_ptr<Page> Open() {
        auto page = std::make_unique<Page>(nullptr);
        EXPECT_TRUE(page->Create(&host));
        page->MoveWindow(0, 24, 1000, 676);
        page->show();
        return page;
    }
    static QStringList Column(CCorvaneGrid& grid, int col) {
        QStringList texts;
        for (int row = 1; row < grid.GetRows(); ++row)
            texts << grid.GetCellValue(row, col);
        return texts;
    }
    // A bill of person 1 in room 1 at that time, collecting the certificates.
    long Bill(const QDateTime& when, std::vector<long> certs = {}) {
        BillDraft draft;
        draft.dtBill = when;
        draft.nPersonID = 1;
        draft.nRoomID = 1;
        for (long cert : certs)
            draft.lines.push_back({cert, "10"});
        QString refusal;
        EXPECT_TRUE(WriteBill(Connection(), draft, refusal)) << refusal.toStdString();
        return draft.nID;
    }
    static QStringList Years(const CMonthTreeFilter& filter) {
        QStringList years;
        QTreeWidgetItem* root = filter.m_tree.GetRootItem();
        for (int i = 0; i < root->childCount(); ++i)
            years << root->child(i)->text(0).left(4);
        return years;
    }
    // Exports the page's list through the file seam; the file written, or "" when none.
    template <class Page> QString Export(Page& page, QString& offered) {
        const QString path = m_dir.filePath("list.xlsx");
        const platform::SaveFilePresenter old =
            platform::SetSaveFilePresenter([&](const platform::SaveFileRequest& r) {
                offered = r.proposed;
                return path;
            });
        page.OnTBExport();
        platform::SetSaveFilePresenter(old);
        return QFileInfo(path).size() > 0 ? path : QString();
    }

    PageHost host;
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ChargePages, ItemsAreListedByNameAndANewOneIsSelected) {
    auto page = Open<CLevyxItemDlg_CC>();
    QStringList byQuery;
    db::RecordsetPtr rs =
        Connection()->Execute("SELECT sName FROM LevyxItem ORDER BY sName", nullptr, db::adCmdText);
    for (; !rs->IsEOF(); rs->MoveNext())
        byQuery << rs->GetCollect(0).ToString();
    rs->Close();
    EXPECT_EQ(Column(page->m_grid, 1), byQuery);
    WhenModal<CLevyxItemAeDlg_CCA>([](CLevyxItemAeDlg_CCA& editor) {
        SetText(editor, CLevyxItemAeDlg_CCA::IDC_NAME, "空调费");
        editor.OnTBSave_x();
    });
    page->OnTBAdd();
    const long id = Value("SELECT nID FROM LevyxItem WHERE sName='空调费'").ToInt32();
    ASSERT_GT(id, 0);
    EXPECT_EQ(page->m_grid.GetRows(), 7);
    const int row = page->m_grid.GetFocusRow();
    EXPECT_EQ(static_cast<long>(page->m_grid.GetRowData(row)), id);
    EXPECT_EQ(page->m_grid.GetCellValue(row, 2), "");
}

TEST_F(ChargePages, DeletedItemRowGoesWithoutReloadAndAUsedItemIsRefused) {
    AddCert(2, 1, "3");
    auto page = Open<CLevyxItemDlg_CC>();
    CCorvaneGrid& grid = page->m_grid;
    grid.SetFocusRow(RowOf(grid, 2));
    page->OnTBDelete();
    EXPECT_EQ(grid.GetRows(), 6);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "是否删除选择的数据？");
    EXPECT_EQ(shown[1].icon, platform::MsgIcon::None);

    shown.clear();
    grid.SetFocusRow(RowOf(grid, 5));
    Connection()->Execute("INSERT INTO LevyxItem (sName) VALUES ('不在表中')");
    page->OnTBDelete();
    EXPECT_EQ(grid.GetRows(), 5); // removed at once; the item added meanwhile is not listed
    EXPECT_EQ(RowOf(grid, 5), -1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM LevyxItem WHERE nID=5"), 0);
}

TEST_F(ChargePages, EditAndDeleteWithoutARowSayWhatIsMissing) {
    Connection()->Execute("DELETE FROM LevyxItem");
    auto items = Open<CLevyxItemDlg_CC>();
    EXPECT_EQ(items->m_grid.GetRows(), 1);
    items->OnTBEdit();
    items->OnTBDelete();
    auto bills = Open<CLevyxAcceptDlg_CC>();
    bills->OnTBEdit();
    bills->OnTBDelete();
    EXPECT_EQ(Texts(),
              (QStringList{"请在表格中选择需要修改的记录。", "请在表格中选择需要删除的记录。",
                           "请在表格中选择需要修改的记录。", "请在表格中选择需要删除的记录。"}));
    for (const ShownMessage& m : shown)
        EXPECT_EQ(m.icon, platform::MsgIcon::Information);
}

TEST_F(ChargePages, ItemsAndBillsAreExportedAsShown) {
    auto items = Open<CLevyxItemDlg_CC>();
    QString offered;
    const QString file = Export(*items, offered);
    EXPECT_FALSE(file.isEmpty());
    EXPECT_TRUE(offered.startsWith("收费项目")) << offered.toStdString();

    const int year = QDate::currentDate().year();
    const int month = QDate::currentDate().month();
    Bill(platform::WallClock(QDate(year, month, 1), QTime(8, 0)));
    auto bills = Open<CLevyxAcceptDlg_CC>();
    QFile::remove(file);
    EXPECT_FALSE(Export(*bills, offered).isEmpty());
    EXPECT_TRUE(offered.startsWith(QString("费用收取（%1年%2月）").arg(year).arg(month)))
        << offered.toStdString();
}

TEST_F(ChargePages, MonthTreeCoversTheCurrentYearAndEveryYearOfABill) {
    const int year = QDate::currentDate().year();
    {
        auto page = Open<CLevyxAcceptDlg_CC>();
        EXPECT_EQ(Years(page->m_monthFilter), QStringList{QString::number(year)});
        EXPECT_EQ(page->m_grid.GetRows(), 1);
    }
    Bill(platform::WallClock(QDate(year - 2, 5, 1), QTime(8, 0)));
    Bill(platform::WallClock(QDate(year - 1, 12, 31), QTime(8, 0)));
    auto page = Open<CLevyxAcceptDlg_CC>();
    const QStringList years = Years(page->m_monthFilter);
    ASSERT_FALSE(years.isEmpty());
    EXPECT_EQ(years.first(), QString::number(year));
    EXPECT_EQ(years.last(), QString::number(year - 2));
    EXPECT_EQ(years.size(), 3);
}

TEST_F(ChargePages, BillAtTheLastMinuteOfAMonthIsListedUnderThatMonth) {
    const long cert = AddCert(1, 1, "1200");
    const long late = Bill(platform::WallClock(QDate(2006, 2, 28), QTime(23, 59, 30)), {cert});
    Bill(platform::WallClock(QDate(2006, 3, 1), QTime(0, 0)));
    auto page = Open<CLevyxAcceptDlg_CC>();
    page->m_monthFilter.SelectMonth(2006, 2);
    ASSERT_EQ(page->m_grid.GetRows(), 2);
    QStringList cells;
    for (int col = 1; col <= 6; ++col)
        cells << page->m_grid.GetCellValue(1, col);
    EXPECT_EQ(static_cast<long>(page->m_grid.GetRowData(1)), late);
    EXPECT_EQ(cells, (QStringList{"2006-02-28", "23:59", "朱伟超", "A101", "10.00", ""}));
    page->m_monthFilter.SelectMonth(2006, 3);
    EXPECT_EQ(page->m_grid.GetRows(), 2);
    EXPECT_EQ(page->m_grid.GetCellValue(1, 1), "2006-03-01");
}

TEST_F(ChargePages, DeletedBillReopensItsCertificatesAndLeavesTheGridAtOnce) {
    const long rent = AddCert(1, 1, "1200");
    const long water = AddCert(2, 1, "35");
    const long bill = Bill(platform::WallClock(QDate(2006, 2, 10), QTime(9, 0)), {rent, water});
    auto page = Open<CLevyxAcceptDlg_CC>();
    page->m_monthFilter.SelectMonth(2006, 2);
    ASSERT_EQ(page->m_grid.GetRows(), 2);
    page->m_grid.SetFocusRow(1);
    page->OnTBDelete();
    EXPECT_EQ(page->m_grid.GetRows(), 1);
    EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM LevyxBill WHERE nID=%1").arg(bill)), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM LevyxDet"), 0);
    EXPECT_FALSE(IsCollected(rent));
    EXPECT_FALSE(IsCollected(water));

    // A new bill of the pair takes them again.
    CLevyxAcceptAeDlg_CCA editor;
    std::set<long> chosen;
    RunEditor(editor, [&] {
        editor.PersonEdit().setText("2005001");
        editor.PersonEdit().QueryOnly();
        editor.RoomEdit().setText("A101");
        editor.RoomEdit().QueryOnly();
        chosen = editor.ChosenCertificates();
    });
    EXPECT_EQ(chosen, (std::set<long>{rent, water}));
}

TEST_F(ChargePages, DeleteAnsweredNoKeepsTheBill) {
    Bill(platform::WallClock(QDate(2006, 2, 10), QTime(9, 0)));
    auto page = Open<CLevyxAcceptDlg_CC>();
    page->m_monthFilter.SelectMonth(2006, 2);
    page->m_grid.SetFocusRow(1);
    answers = {platform::IDNO};
    page->OnTBDelete();
    EXPECT_EQ(page->m_grid.GetRows(), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM LevyxBill"), 1);
}

TEST_F(ChargePages, EditedBillIsReloadedAndStaysSelected) {
    Bill(platform::WallClock(QDate(2006, 2, 3), QTime(9, 0)));
    const long second = Bill(platform::WallClock(QDate(2006, 2, 4), QTime(9, 0)));
    auto page = Open<CLevyxAcceptDlg_CC>();
    page->m_monthFilter.SelectMonth(2006, 2);
    page->m_grid.SetFocusRow(RowOf(page->m_grid, second));
    WhenModal<CLevyxAcceptAeDlg_CCA>([](CLevyxAcceptAeDlg_CCA& editor) {
        SetText(editor, CLevyxAcceptAeDlg_CCA::IDC_REMARK, "已核对");
        editor.OnTBSave_x();
    });
    page->OnTBEdit();
    const int row = page->m_grid.GetFocusRow();
    EXPECT_EQ(static_cast<long>(page->m_grid.GetRowData(row)), second);
    EXPECT_EQ(page->m_grid.GetCellValue(row, 6), "已核对");
}
