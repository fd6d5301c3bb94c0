/*
 * Runs the charge item chooser once with items and once on an emptied table, checking both the
 * modal result and the selection left behind.
 */
#include "outside/select/SelLevyxItemDlg.h"
#include "estate/editors/tests/EstateFixture.h"
#include "residents/tests/persons/ChooserRun.h"

namespace {

class LevyxItemChooser : public EstateFixture {
protected:
    // Reads the names with the chooser's own sort order, so the comparison holds whatever way the
    // database orders Chinese text.
    QStringList NamesByQuery() {
        QStringList names;
        db::RecordsetPtr rs = Connection()->Execute("SELECT sName FROM LevyxItem ORDER BY sName",
                                                    nullptr, db::adCmdText);
        for (; !rs->IsEOF(); rs->MoveNext())
            names << rs->GetCollect(0).ToString();
        rs->Close();
        return names;
    }
};

} // namespace

TEST_F(LevyxItemChooser, ListsTheItemsByNameAndAnswersTheChosenOne) {
    CSelLevyxItemDlg chooser(Connection());
    QStringList names;
    const int result = ChooseRow(chooser, 4, [&] {
        // Row 0 is the header, so the items start at row 1.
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
    // Must come before the chooser runs, so that it finds an empty list. With no row to choose,
    // the id stays -1 and the result is IDCANCEL.
    Connection()->Execute("DELETE FROM LevyxItem");
    CSelLevyxItemDlg chooser(Connection());
    EXPECT_EQ(ChooseRow(chooser, 1), platform::IDCANCEL);
    EXPECT_EQ(chooser.m_nSelID, -1);
    EXPECT_EQ(chooser.GetCollect("sName"), "");
}
