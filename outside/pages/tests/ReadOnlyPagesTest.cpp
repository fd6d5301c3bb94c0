#include "data/DataSetMaker.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "outside/pages/PersonPages.h"
#include "outside/pages/SystemPages.h"
#include "outside/pages/ThingPages.h"
#include "platform/MessageBox.h"
#include "platform/db/Recordset.h"

#include <QLabel>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

class Pages : public testing::Test {
protected:
    void SetUp() override {
        old_ = platform::SetMessagePresenter([](const platform::MessageRequest&) { return 1; });
        datasets::DataSetOptions options;
        options.content = datasets::DataSetContent::Example;
        datasets::CreateDataSet(dir_.filePath("Example.hdb"), 510, options);
        ZTCreate();
        ASSERT_EQ(ZTF::OpenDb(ZTGetVariant().m_pConnection, dir_.filePath("Example.hdb")), 1);
        host_.resize(900, 600);
    }
    void TearDown() override {
        ZTDestroy();
        platform::SetMessagePresenter(old_);
    }
    int Count(const QString& sql) {
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(sql, ZTGetVariant().m_pConnection);
        const int n = rs->GetCollect(0).ToInt32();
        rs->Close();
        return n;
    }
    // The texts of a grid row, the fixed column left out.
    static QStringList Row(CCorvaneGrid* grid, int row) {
        QStringList texts;
        for (int c = 1; c < grid->GetCols(); ++c)
            texts << grid->GetCellValue(row, c);
        return texts;
    }

    QTemporaryDir dir_;
    QWidget host_;
    platform::MessagePresenter old_;
};

} // namespace

TEST_F(Pages, EachPageListsTheRowsOfItsTableReadOnlyUnderItsTitle) {
    struct Case {
        std::function<CReadOnlyTablePage*()> make;
        int type;
        QString title;
        QString countSql;
        QString firstColumn;
    } cases[] = {
        {[] { return new CThingDlg_Tg; }, 101, "物品设定", "SELECT COUNT(*) FROM Thing", "编号"},
        {[] { return new CRoomThingInOutDlg_Tg; }, 102, "为房间分配物品",
         "SELECT COUNT(*) FROM RoomThingInOut", "房间"},
        {[] { return new CInOutListDlg_Ps; }, 505, "宿舍动态一览表", "SELECT COUNT(*) FROM InOut",
         "编号"},
        {[] { return new CRoomInOutListDlg_Ps; }, 506, "房间历史入住情况表",
         "SELECT COUNT(*) FROM InOut", "编号"},
        {[] { return new CPersonResideDlg_Ps; }, 508, "人员入住情况表",
         "SELECT COUNT(*) FROM InOut WHERE dtOut IS NULL", "编号"},
        {[] { return new CInDemandDlg_Ps; }, 509, "入住记录查询", "SELECT COUNT(*) FROM InOut",
         "编号"},
        {[] { return new COutDemandDlg_Ps; }, 510, "迁出记录查询",
         "SELECT COUNT(*) FROM InOut WHERE dtOut IS NOT NULL", "编号"},
        {[] { return new COperatorDlg_Sys; }, 1100, "套账用户", "SELECT COUNT(*) FROM Operator",
         "编号"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        std::unique_ptr<CReadOnlyTablePage> page(c.make());
        EXPECT_EQ(page->m_nPageType, c.type);
        ASSERT_TRUE(page->Create(&host_));
        EXPECT_TRUE(page->isHidden()); // pages show through their tab only
        EXPECT_EQ(page->parentWidget(), &host_);
        EXPECT_EQ(page->Title(), c.title);
        CCorvaneGrid* grid = page->Grid();
        const int rows = Count(c.countSql);
        EXPECT_EQ(grid->GetRows(), rows + 1);
        EXPECT_EQ(grid->GetCellValue(0, 1), c.firstColumn);
        EXPECT_FALSE(grid->IsAllowEdit());
        ASSERT_EQ(page->m_wndToolbar.GetItemCount(), 1);
        EXPECT_EQ(page->m_wndToolbar.ItemID(0), 6u);
        page->DestroyWindow();
    }
}

TEST_F(Pages, OperatorPageNeverShowsPasswordColumns) {
    COperatorDlg_Sys page;
    page.Create(&host_);
    CCorvaneGrid* grid = page.Grid();
    EXPECT_EQ(Row(grid, 0), (QStringList{"编号", "操作员", "备注"}));
    for (int r = 1; r < grid->GetRows(); ++r)
        for (const QString& text : Row(grid, r))
            EXPECT_FALSE(text.contains("pbkdf2")) << text.toStdString();
}

TEST_F(Pages, RoomHistoryNarrowsToTheSelectedRoom) {
    CRoomInOutListDlg_Ps page;
    page.Create(&host_);
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open("SELECT I.nRoomID, R.sCode, COUNT(*) AS n FROM InOut AS I, Room AS R "
             "WHERE I.nRoomID = R.nID GROUP BY I.nRoomID, R.sCode ORDER BY n DESC",
             ZTGetVariant().m_pConnection);
    const long room = rs->GetCollect("nRoomID").ToInt32();
    const QString code = rs->GetCollect("sCode").ToString();
    const int stays = rs->GetCollect("n").ToInt32();
    rs->Close();
    page.SelectRoomByID(room);
    EXPECT_EQ(page.GetRoomID(), room);
    ASSERT_EQ(page.Grid()->GetRows(), stays + 1);
    for (int r = 1; r <= stays; ++r)
        EXPECT_EQ(page.Grid()->GetCellValue(r, 3), code);
    page.SelectRoomByID(0);
    EXPECT_EQ(page.Grid()->GetRows(), Count("SELECT COUNT(*) FROM InOut") + 1);
}

TEST_F(Pages, RoomHistoryNamesTheChosenRoomAndCountsBedsFromOne) {
    CRoomInOutListDlg_Ps page;
    page.Create(&host_);
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open("SELECT I.nRoomID, R.sCode, I.nBed FROM InOut AS I, Room AS R "
             "WHERE I.nRoomID = R.nID AND I.nBed = 0 ORDER BY I.dtIn DESC, I.nID DESC",
             ZTGetVariant().m_pConnection);
    ASSERT_FALSE(rs->adoEOF); // the example has a stay in a room's first bed
    const long room = rs->GetCollect("nRoomID").ToInt32();
    const QString code = rs->GetCollect("sCode").ToString();
    rs->Close();
    const auto title = [&] { return page.findChild<QLabel*>("title")->text(); };
    EXPECT_EQ(title(), QStringLiteral("房间历史入住情况表"));
    page.SelectRoomByID(room);
    EXPECT_EQ(title(), QStringLiteral("房间历史入住情况表 - ") + code);
    CCorvaneGrid* grid = page.Grid();
    ASSERT_EQ(grid->GetCellValue(0, 4), QStringLiteral("床位"));
    QStringList beds;
    for (int r = 1; r < grid->GetRows(); ++r)
        beds << grid->GetCellValue(r, 4);
    EXPECT_TRUE(beds.contains(QStringLiteral("1")));
    EXPECT_FALSE(beds.contains(QStringLiteral("0")));
    page.SelectRoomByID(0);
    EXPECT_EQ(title(), QStringLiteral("房间历史入住情况表"));
}
