#include "outside/select/SelLevyxItemDlg.h"
#include "estate/editors/tests/EstateFixture.h"

#include <QTimer>
#include <functional>

namespace {

class LevyxItemChooser : public EstateFixture {
protected:
    QStringList NamesByQuery() {
        QStringList names;
        db::RecordsetPtr rs = Connection()->Execute("SELECT sName FROM LevyxItem ORDER BY sName",
                                                    nullptr, db::adCmdText);
        for (; !rs->IsEOF(); rs->MoveNext())
            names << rs->GetCollect(0).ToString();
        rs->Close();
        return names;
    }
    // Runs the chooser; act sees it open, then OK is pressed with the row of id focused
    // (none when no row has it).
    int Choose(CSelLevyxItemDlg& chooser, long id, const std::function<void()>& act = {}) {
        QTimer::singleShot(0, &chooser, [&chooser, id, act] {
            if (act)
                act();
            for (int row = 1; row < chooser.m_grid.GetRows(); ++row)
                if (static_cast<long>(chooser.m_grid.GetRowData(row)) == id)
                    chooser.m_grid.SetFocusRow(row);
            chooser.accept();
            if (chooser.isVisible())
                chooser.done(platform::IDCANCEL);
        });
        return chooser.DoModal();
    }
};

} // namespace

TEST_F(LevyxItemChooser, ListsTheItemsByNameAndAnswersTheChosenOne) {
    CSelLevyxItemDlg chooser(Connection());
    QStringList names;
    const int result = Choose(chooser, 4, [&] {
        for (int row = 1; row < chooser.m_grid.GetRows(); ++row)
            names << chooser.m_grid.GetCellValue(row, 1);
    });
    // In the order the data set sorts the names.
    EXPECT_EQ(names.size(), 5);
    EXPECT_EQ(names, NamesByQuery());
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(chooser.m_nSelID, 4);
    EXPECT_EQ(chooser.GetSelID(), 4);
    EXPECT_EQ(chooser.GetCollect("sName"), "押金");
}

TEST_F(LevyxItemChooser, WithoutAnItemTheChooserAnswersCancel) {
    Connection()->Execute("DELETE FROM LevyxItem");
    CSelLevyxItemDlg chooser(Connection());
    EXPECT_EQ(Choose(chooser, 1), platform::IDCANCEL);
    EXPECT_EQ(chooser.m_nSelID, -1);
    EXPECT_EQ(chooser.GetCollect("sName"), "");
}
