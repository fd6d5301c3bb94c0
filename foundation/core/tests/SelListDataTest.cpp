// The chooser's list: the query it composes, the texts it shows per field type, and the
// choice OK records.
#include "foundation/core/SelListData.h"
#include "controls/grid/CorvaneGrid.h"

#include "DataSetFixture.h"
#include "platform/MessageBox.h"

#include <iostream>

namespace {

// Runs the list without a dialog: it supplies its own grid and uses using declarations to let the
// tests call the inherited steps directly.
class ListUnderTest : public CSelListData {
public:
    explicit ListUnderTest(db::ConnectionPtr& connection) : CSelListData(connection) {
        grid.CreateData();
        // The base class works through this pointer. The grid is a member, already constructed
        // when this body runs, and it lasts as long as the list.
        m_pGrid = &grid;
    }
    using CSelListData::ComposeSQL;
    using CSelListData::InitGrid;
    using CSelListData::Select;
    using CSelListData::UpdateGrid;
    // The shown rows, "id:text|text|..." each.
    QStringList Rows() {
        QStringList rows;
        // Both loops start at 1 to leave out the header row and the fixed first column. The key is
        // not in a cell but in the row data, so it is put in front: "3:水费|1,234.500|1,234.50|水".
        for (int r = 1; r < grid.GetRows(); ++r) {
            QStringList cells;
            for (int c = 1; c < grid.GetCols(); ++c)
                cells << grid.GetCellValue(r, c);
            rows << QStringLiteral("%1:%2")
                        .arg(static_cast<qintptr>(grid.GetRowData(r)))
                        .arg(cells.join('|'));
        }
        return rows;
    }
    CCorvaneGrid grid;
};

class SelListDataTest : public DataSetFixture {
protected:
    void SetUp() override {
        DataSetFixture::SetUp();
        Exec("CREATE TABLE Fee (nID INTEGER PRIMARY KEY, sName VARCHAR(20), "
             "decMoney DECIMAL(10,2), nKind INTEGER)");
        // The four rows cover a plain amount, a negative fraction, NULL in every field but the
        // key, and an amount of seven digits whose kind 7 is given no text.
        Exec("INSERT INTO Fee VALUES (3, '水费', 1234.50, 1)");
        Exec("INSERT INTO Fee VALUES (5, '电费', -0.5, 2)");
        Exec("INSERT INTO Fee VALUES (9, NULL, NULL, NULL)");
        Exec("INSERT INTO Fee VALUES (12, '网费', 1000000, 7)");
        // Messages go to stderr instead of a box that would wait for an answer; the exit tests at
        // the end match their patterns against that output. The former presenter is kept so that
        // TearDown can put it back for other tests.
        old_ = platform::SetMessagePresenter([](const platform::MessageRequest& m) {
            std::cerr << m.text.toStdString() << std::endl;
            return platform::IDOK;
        });
    }
    void TearDown() override { platform::SetMessagePresenter(old_); }

    // A list of Fee with every kind of field.
    void Configure(ListUnderTest& list) {
        list.m_strSQL = QStringLiteral("SELECT * FROM Fee");
        list.m_strOrderBy = QStringLiteral("nID");
        list.AddField("sName", "名称", 80, 1, CSelListData::FieldText);
        const int money = list.AddField("decMoney", "金额", 80, 2, CSelListData::FieldDecimal);
        // The scale is set through the index that AddField returned, while the texts of nKind
        // below are set by field name.
        list.SetDecimalFieldTypeScale(money, 3);
        list.AddField("decMoney", "原值", 80, 2, CSelListData::FieldDecimalStored);
        list.AddField("nKind", "类别", 60, 0, CSelListData::FieldLongToString);
        list.SetLongToStringFieldTypeValue("nKind", 1, QStringLiteral("旧"));
        // Value 1 is given a text twice on purpose: the later one replaces the earlier, so row 3
        // shows 水.
        list.SetLongToStringFieldTypeValue("nKind", 1, QStringLiteral("水"));
        list.SetLongToStringFieldTypeValue("nKind", 2, QStringLiteral("电"));
        // Comes after the fields are added, because the grid's columns are made from them.
        list.InitGrid();
    }
    platform::MessagePresenter old_;
};

} // namespace

TEST_F(SelListDataTest, ComposesTheQueryFromItsThreeTexts) {
    struct Case {
        const char *where, *order, *sql;
    };
    // Each keyword appears only when its text is not empty, and WHERE comes before ORDER BY.
    const Case cases[] = {
        {"", "", "SELECT * FROM Fee"},
        {"nKind=1", "", "SELECT * FROM Fee WHERE nKind=1"},
        {"", "sName", "SELECT * FROM Fee ORDER BY sName"},
        {"nKind=1", "sName DESC", "SELECT * FROM Fee WHERE nKind=1 ORDER BY sName DESC"},
    };
    ListUnderTest list(conn_);
    list.m_strSQL = QStringLiteral("SELECT * FROM Fee");
    for (const Case& c : cases) {
        list.m_strWhere = QString::fromUtf8(c.where);
        list.m_strOrderBy = QString::fromUtf8(c.order);
        EXPECT_EQ(list.ComposeSQL(), QString::fromUtf8(c.sql));
    }
}

TEST_F(SelListDataTest, ShowsEachFieldTypeAsItsTextWithTheKeyAsRowData) {
    ListUnderTest list(conn_);
    Configure(list);
    // Four fields plus the fixed column 0 make five columns, so the field with index n stands in
    // column n + 1.
    EXPECT_EQ(list.grid.GetCols(), 5);
    EXPECT_EQ(list.grid.GetFixCols(), 1);
    EXPECT_EQ(list.grid.GetCellValue(0, 2), QStringLiteral("金额"));
    EXPECT_EQ(list.grid.GetColWidth(0), 20);
    EXPECT_EQ(list.grid.GetColAlignment(4), 0);

    list.UpdateGrid();
    // One stored value shows in two ways: scale 3 turns 1234.50 into 1,234.500, while the stored
    // type keeps the two decimals of the column, 1,234.50. NULL gives an empty text in each field
    // type.
    EXPECT_EQ(list.Rows(), (QStringList{
                               "3:水费|1,234.500|1,234.50|水", "5:电费|-0.500|-0.50|电", "9:|||",
                               "12:网费|1,000,000.000|1,000,000.00|", // 7 has no text
                           }));

    // A new condition replaces every row; a result without rows leaves the header alone.
    list.m_strWhere = QStringLiteral("nKind=2");
    list.UpdateGrid();
    EXPECT_EQ(list.Rows(), QStringList{"5:电费|-0.500|-0.50|电"});
    list.m_strWhere = QStringLiteral("nKind=99");
    list.UpdateGrid();
    // The single row left is the header.
    EXPECT_EQ(list.grid.GetRows(), 1);
}

TEST_F(SelListDataTest, ADecimalWithoutAScaleShowsAsStored) {
    ListUnderTest list(conn_);
    list.m_strSQL = QStringLiteral("SELECT * FROM Fee WHERE nID=3");
    // No scale is set for this field, so it shows the same text as FieldDecimalStored does.
    list.AddField("decMoney", "金额", 80, 2, CSelListData::FieldDecimal);
    list.InitGrid();
    list.UpdateGrid();
    EXPECT_EQ(list.Rows(), QStringList{"3:1,234.50"});
}

TEST_F(SelListDataTest, SelectKeepsTheChosenRowsInGridOrderWithTheirShownTexts) {
    ListUnderTest list(conn_);
    Configure(list);
    list.UpdateGrid();

    // Nothing read before a choice.
    EXPECT_EQ(list.GetSelCount(), 0);
    EXPECT_EQ(list.GetSelID(), -1);
    EXPECT_EQ(list.GetCollect("sName"), QString());
    EXPECT_EQ(list.m_nSelID, -1);

    // No focus row: no choice.
    EXPECT_FALSE(list.Select());
    EXPECT_EQ(list.GetSelCount(), 0);

    // A focus row without a selected cell is the choice.
    list.grid.SetFocusRow(2);
    // Row 2 holds key 5, as the rows are ordered by nID: 3, 5, 9, 12.
    ASSERT_TRUE(list.Select());
    ASSERT_EQ(list.GetSelCount(), 1);
    EXPECT_EQ(list.GetSelID(), 5);
    EXPECT_EQ(list.m_nSelID, 5);
    EXPECT_EQ(list.GetCollect("nKind"), QStringLiteral("电"));

    // Rows 4 and 1 selected: row 1 first. A later choice replaces the earlier one.
    list.grid.SetRowSelect(4);
    // The rows are selected in the order 4, 1 but read back as keys 3 and 12. Row 2, focused
    // before, is not part of this choice.
    list.grid.SetRowSelect(1);
    ASSERT_TRUE(list.Select());
    ASSERT_EQ(list.GetSelCount(), 2);
    CSelListData::POSITION pos = list.GetSelStartPosition();
    EXPECT_EQ(list.GetSelID(pos), 3);
    EXPECT_EQ(list.GetCollect(pos, "decMoney"), QStringLiteral("1,234.500"));
    // The position is advanced in place. After the last chosen row it becomes 0, which ends a loop
    // over the choice and for which GetSelID gives -1.
    list.NextSelPosition(pos);
    EXPECT_EQ(list.GetSelID(pos), 12);
    EXPECT_EQ(list.GetCollect(pos, "sName"), QStringLiteral("网费"));
    EXPECT_EQ(list.GetCollect(pos, "noSuchField"), QString());
    list.NextSelPosition(pos);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(list.GetSelID(pos), -1);
    // With several rows chosen, m_nSelID holds the key of the first.
    EXPECT_EQ(list.m_nSelID, 3);
}

TEST_F(SelListDataTest, ADatabaseErrorEndsTheProcessAfterItsMessage) {
    ListUnderTest list(conn_);
    list.InitGrid();
    // EXPECT_EXIT runs the statement in a child process, so the exit does not end the test run and
    // the list here stays usable for the next case. The pattern asks only for some visible text on
    // stderr.
    EXPECT_EXIT(list.UpdateGrid(), testing::ExitedWithCode(1), "\\S"); // empty query
    list.m_strSQL = QStringLiteral("SELECT * FROM NoSuchTable");
    EXPECT_EXIT(list.UpdateGrid(), testing::ExitedWithCode(1), "NoSuchTable");
    list.m_strSQL = QStringLiteral("SELECT * FROM Fee");
    // The query itself is valid now; only the key field is missing from its result, and that too
    // ends the process with code 1.
    list.m_strKeyField = QStringLiteral("nNoKey");
    EXPECT_EXIT(list.UpdateGrid(), testing::ExitedWithCode(1), "\\S");
}
