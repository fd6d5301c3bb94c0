/*
 * Tests adding rooms in a batch on two levels. The parameterized cases call MakeRoomSeries
 * directly and compare its codes, message and focus id. The BatchAdd tests drive the real dialog
 * through RunEditor against the fixture's database, then count rows to see whether the whole
 * series or nothing was written.
 */
#include "estate/editors/BatchAddRoomDlg_HsA.h"
#include "estate/editors/RoomSeries.h"
#include "estate/editors/tests/EditorRun.h"
#include "estate/editors/tests/EstateFixture.h"

namespace {

using Dlg = CBatchAddRoomDlg_HsA;

// One input with its expected outcome. The defaults for error and focus describe an accepted
// series, so Rooms leaves them out and Refused sets them.
struct SeriesCase {
    const char* name;
    const char* prefix;
    const char* start;
    const char* end;
    QStringList codes; // empty: refused
    const char* error = "";
    int focus = 0;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes
// when a test fails.
void PrintTo(const SeriesCase& c, std::ostream* os) {
    *os << c.name;
}

SeriesCase Rooms(const char* name, const char* prefix, const char* start, const char* end,
                 QStringList codes) {
    return {name, prefix, start, end, std::move(codes)};
}
SeriesCase Refused(const char* name, const char* prefix, const char* start, const char* end,
                   const char* error, int focus) {
    return {name, prefix, start, end, {}, error, focus};
}

// Builds the long expected lists; width is the padding, so Numbered("C", 1, 99, 2) starts with
// C01.
QStringList Numbered(const QString& prefix, int from, int to, int width) {
    QStringList codes;
    for (int n = from; n <= to; ++n)
        codes << prefix + QString("%1").arg(n, width, 10, QChar('0'));
    return codes;
}

class Series : public testing::TestWithParam<SeriesCase> {};

} // namespace

TEST_P(Series, GivesTheRoomNumbersOrTheRefusalAndItsField) {
    const SeriesCase& c = GetParam();
    const RoomSeries series =
        MakeRoomSeries(QString::fromUtf8(c.prefix), QString::fromUtf8(c.start),
                       QString::fromUtf8(c.end), Dlg::IDC_PREFIX, Dlg::IDC_START, Dlg::IDC_END);
    // The three checks hold for both kinds of case: a refusal must leave no codes behind, and an
    // accepted series must have an empty error and focus 0.
    EXPECT_EQ(series.codes, c.codes);
    EXPECT_EQ(series.error, QString::fromUtf8(c.error));
    EXPECT_EQ(series.focusID, c.focus);
}

// The limits are tested from both sides: 0001 to 1000 is exactly a thousand rooms, 0000 to 1000 is
// one too many. The numbers-too-long case spans just two rooms, so its length alone refuses it,
// and the prefix that is too long has 21 letters. In the mixed cases the focus tells which end
// failed: "a" to "1" blames the end, "1" to "a" the start.
INSTANTIATE_TEST_SUITE_P(
    BatchAdd, Series,
    testing::Values(
        Rooms("numbers zero-padded", "A", "08", "11", {"A08", "A09", "A10", "A11"}),
        Rooms("letters swapped to run upwards", "3-", "c", "a", {"3-a", "3-b", "3-c"}),
        Rooms("upper-case letters", "X", "Y", "Z", {"XY", "XZ"}),
        Rooms("one room", "B", "5", "5", {"B5"}),
        Rooms("numbers swapped to run upwards", "C", "99", "01", Numbered("C", 1, 99, 2)),
        Rooms("blanks around the texts", " D ", " 1 ", " 3 ", {"D1", "D2", "D3"}),
        Rooms("a thousand rooms", "E", "0001", "1000", Numbered("E", 1, 1000, 4)),
        Refused("no prefix", "  ", "1", "2", "请输入房间号前缀。", Dlg::IDC_PREFIX),
        Refused("no start", "A", "", "2", "请输入房间号开始编号。", Dlg::IDC_START),
        Refused("no end", "A", "1", " ", "请输入房间号结束编号。", Dlg::IDC_END),
        Refused("lengths 3 and 2", "A", "001", "99", "房间号开始编号与结束编号格式不一致。",
                Dlg::IDC_START),
        Refused("upper to lower case", "A", "A", "c", "房间号开始编号与结束编号格式不一致。",
                Dlg::IDC_START),
        Refused("letter to digit", "A", "a", "1", "房间号结束编号格式无效。", Dlg::IDC_END),
        Refused("digit to letter", "A", "1", "a", "房间号开始编号格式无效。", Dlg::IDC_START),
        Refused("two letters", "A", "aa", "az", "房间号开始编号格式无效。", Dlg::IDC_START),
        Refused("a sign is no digit", "A", "-5", "09", "房间号开始编号格式无效。", Dlg::IDC_START),
        Refused("non-latin letters", "A", "甲", "乙", "房间号开始编号格式无效。", Dlg::IDC_START),
        Refused("full-width digits", "A", "１", "３", "房间号开始编号格式无效。", Dlg::IDC_START),
        Refused("1001 rooms", "E", "0000", "1000", "一次最多只能添加1000个房间。", Dlg::IDC_END),
        Refused("a huge range", "E", "000000000", "999999999", "一次最多只能添加1000个房间。",
                Dlg::IDC_END),
        Refused("numbers too long", "E", "0000000001", "0000000002", "房间号编号不能超过9位。",
                Dlg::IDC_START),
        Refused("prefix too long", "ABCDEFGHIJKLMNOPQRSTU", "1", "2",
                "房间号前缀不能超过20个字符。", Dlg::IDC_PREFIX)));

namespace {

class BatchAdd : public EstateFixture {
protected:
    // Fills the form inside the modal loop and presses save. Building 5 and list index 1 are
    // fixed, so a test varies just the series and the beds.
    EditorRun Add(Dlg& dialog, const char* prefix, const char* start, const char* end,
                  const char* beds = "2") {
        return RunEditor(dialog, [&] {
            dialog.BuildingEdit().SetSelID(5, "E - 三号楼");
            // Sets the id member directly as well, so the test does not depend on SetSelID telling
            // the owner.
            dialog.m_nBuildingID = 5;
            SetText(dialog, Dlg::IDC_PREFIX, prefix);
            SetText(dialog, Dlg::IDC_START, start);
            SetText(dialog, Dlg::IDC_END, end);
            SetText(dialog, Dlg::IDC_BEDS, beds);
            Combo(dialog, Dlg::IDC_SEX)->setCurrentIndex(1);
            dialog.OnTBSave_x();
        });
    }
    long RoomsOfBuilding5() { return Count("SELECT COUNT(*) FROM Room WHERE nBuildingID=5"); }
};

} // namespace

TEST_F(BatchAdd, WritesTheWholeSeriesAndEndsWithOk) {
    // The building may already have rooms, so the test compares with the count before the save.
    const long before = RoomsOfBuilding5();
    Dlg dialog;
    const EditorRun run = Add(dialog, "E", "08", "11");
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_TRUE(dialog.IsSavedDataChange());
    EXPECT_EQ(RoomsOfBuilding5(), before + 4);
    // Checks the shared values on each of the four rows, and that the name is stored as NULL.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Room WHERE sCode IN ('E08','E09','E10','E11') AND "
                    "nBeds=2 AND nSex=1 AND nBuildingID=5 AND sNamexx IS NULL"),
              4);
    EXPECT_EQ(dialog.windowTitle(), "批量添加房间");
}

TEST_F(BatchAdd, ARefusedRoomRollsTheWholeSeriesBack) {
    // The existing Q10 stands in building 4 while the series goes to building 5, so the clash is
    // on the code alone, across buildings.
    Connection()->Execute("INSERT INTO Room (sCode, nBuildingID, nBeds, nSex) VALUES "
                          "('Q10', 4, 2, 0)");
    const long rooms = Count("SELECT COUNT(*) FROM Room");
    Dlg dialog;
    // Q01 to Q09 come before the clash. An unchanged count afterwards shows that they were taken
    // back too.
    const EditorRun run = Add(dialog, "Q", "01", "12"); // the tenth room exists already
    EXPECT_TRUE(run.stayedOpen);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Room"), rooms);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains("Q10"));
    // Level 0 means that the refusal left no transaction open on the shared connection, which
    // later work would otherwise join.
    EXPECT_EQ(Connection()->TransactionLevel(), 0);
    EXPECT_FALSE(dialog.IsSavedDataChange());
}

TEST_F(BatchAdd, RefusalsFocusTheirField) {
    struct Case {
        const char* what;
        const char* start;
        const char* beds;
        long building;
        int focus;
    };
    // Each case spoils one field and leaves the others valid. "x1" is refused because it is longer
    // than the end "3". The two bed counts take different ways to the same field: 70000 does not
    // fit a short, while 100 does and breaks the table's own rule.
    for (const Case& c : {Case{"bad start", "x1", "2", 5, Dlg::IDC_START},
                          Case{"beds beyond a short", "1", "70000", 5, Dlg::IDC_BEDS},
                          Case{"beds beyond the table's rule", "1", "100", 5, Dlg::IDC_BEDS},
                          Case{"no building", "1", "2", -1, Dlg::IDC_BUILDING}}) {
        SCOPED_TRACE(c.what);
        const long rooms = Count("SELECT COUNT(*) FROM Room");
        Dlg dialog;
        const EditorRun run = RunEditor(dialog, [&] {
            // Only the id member is set here, without a choice in the lookup edit; -1 stands for
            // no building.
            dialog.m_nBuildingID = c.building;
            SetText(dialog, Dlg::IDC_PREFIX, "Z");
            SetText(dialog, Dlg::IDC_START, c.start);
            SetText(dialog, Dlg::IDC_END, "3");
            SetText(dialog, Dlg::IDC_BEDS, c.beds);
            Combo(dialog, Dlg::IDC_SEX)->setCurrentIndex(0);
            dialog.OnTBSave_x();
        });
        EXPECT_TRUE(run.stayedOpen);
        EXPECT_EQ(run.focusID, c.focus);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Room"), rooms);
    }
}

TEST_F(BatchAdd, TestsTheEditRightWhenSaving) {
    // The series itself is valid, so the missing right of this operator is what stops the save.
    // The dialog still opens, which shows that the right is tested late.
    ZTGetVariant().m_nOperatorID = 2;
    const long rooms = Count("SELECT COUNT(*) FROM Room");
    Dlg dialog;
    const EditorRun run = Add(dialog, "E", "1", "3");
    EXPECT_TRUE(run.stayedOpen);
    EXPECT_EQ(Texts(), QStringList({"您没有房产资料的编辑权限。"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Room"), rooms);
}
