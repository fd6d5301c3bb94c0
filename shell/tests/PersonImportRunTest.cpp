// The import of persons as a hostel office runs it in the program: the staff page opened from
// the navigation page, "导入" clicked, a workbook of 20 persons chosen and mapped, the preview
// imported, and every new person listed on the page afterwards.
#include "outside/navigation/NavigationDlg_Nav.h"
#include "outside/pages/PersonDlg_Ps.h"
#include "platform/FileDialog.h"
#include "residents/import/ImportPersonDlg_PsA.h"
#include "residents/import/ImportPersonPreviewDlg_PsA.h"
#include "shell/tests/ProgramRun.h"

#include <QTimer>

namespace {

class PersonImportRun : public Program {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the presenter is replaced only
        // while the program folder exists.
        Program::SetUp();
        // Answers the request for a file with the test workbook, so no file dialog has to be
        // driven.
        oldOpen_ = platform::SetOpenFilePresenter([](const platform::SaveFileRequest&) {
            return QStringLiteral(HOSTIVA_WORKBOOKS_DIR "/persons20.xls");
        });
    }
    void TearDown() override {
        platform::SetOpenFilePresenter(oldOpen_);
        Program::TearDown();
    }
    // Null when page 1 is absent or of another class; callers check before they use it.
    static CPersonDlg_Ps* StaffPage(CHostivaDlg& main) {
        return dynamic_cast<CPersonDlg_Ps*>(main.PageOf(1));
    }
    // For buttons whose click opens or ends a modal dialog: the running step returns before the
    // click arrives.
    static void ClickLater(QWidget* button) {
        QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    }
    platform::OpenFilePresenter oldOpen_;
};

} // namespace

TEST_F(PersonImportRun, TwentyPersonsImportedFromTheStaffPageAreListedThere) {
    int listedBefore = 0;
    QStringList listedCodes;
    EXPECT_FALSE(Run({
        Login(),
        OnMain([&](CHostivaDlg& main) {
            auto* nav = dynamic_cast<CNavigationDlg_Nav*>(main.PageOf(0));
            // Clicked directly, because the page is looked up in the very next statement.
            QTest::mouseClick(nav->EntryButton(CPersonDlg_Ps::kPageType), Qt::LeftButton);
            CPersonDlg_Ps* page = StaffPage(main);
            if (!page)
                return true;
            listedBefore = page->m_grid.GetRows() - 1;
            ClickToolbarItemLater(page->m_wndToolbar, CPersonDlg_Ps::kImportItem);
            return true;
        }),
        OnModal<CImportPersonDlg_PsA>([](CImportPersonDlg_PsA& dlg) {
            QTest::mouseClick(dlg.GetDlgItem(CImportPersonDlg_PsA::IDC_BUTTON_PATH),
                              Qt::LeftButton);
            // The workbook's columns in its own order: 代码 姓名 性别 部门 职位 电话 籍贯 ...
            const int columns[] = {0, 1, 2, 3, 5, 4, 6, 7, 8, 9};
            for (int row = 1; row <= 9; ++row)
                dlg.m_gridField.SetCellValue(row, 1, QString::number(columns[row]));
            ClickLater(dlg.GetDlgItem(CImportPersonDlg_PsA::IDC_BUTTON_OK));
        }),
        OnModal<CImportPersonPreviewDlg_PsA>([](CImportPersonPreviewDlg_PsA& preview) {
            ClickLater(preview.GetDlgItem(1)); // "导入"
        }),
        OnMain([&](CHostivaDlg& main) {
            // The page is read without being opened again, so the import itself must have
            // refreshed its list.
            if (CPersonDlg_Ps* page = StaffPage(main))
                for (int row = 1; row < page->m_grid.GetRows(); ++row)
                    listedCodes << page->m_grid.GetCellValue(row, 1);
            main.Action(platform::IDCANCEL)->trigger();
            return true;
        }),
    }));
    // Compares the whole list in order, so an additional warning or error message fails the test
    // too.
    EXPECT_EQ(Texts(), (QStringList{"是否开始导入数据？", "数据导入成功。"}));
    EXPECT_EQ(listedCodes.size(), listedBefore + 20);
    // Codes are padded to five digits: n = 7 looks for P00007.
    for (int n = 1; n <= 20; ++n)
        EXPECT_TRUE(listedCodes.contains(QString("P%1").arg(n, 5, 10, QLatin1Char('0')))) << n;
    // Exactly 20 also rules out persons stored twice under these codes.
    EXPECT_EQ(One("SELECT COUNT(*) FROM Person WHERE sCode LIKE 'P0%'"), "20");
    // The join proves that the department's name in the workbook was turned into the ID of a
    // Department row.
    EXPECT_EQ(One("SELECT Department.sName FROM Person, Department WHERE "
                  "Person.nDepartID=Department.nID AND Person.sCode='P00003'"),
              "会计系");
    // 18 digits are more than a double holds exactly, so the number has to come through the import
    // as text.
    EXPECT_EQ(One("SELECT sIdentCode FROM Person WHERE sCode='P00020'"), "330106199000000020");
}
