#include "estate/editors/tests/EstateFixture.h"
#include "residents/persons/SelPersonDlg_PsA.h"
#include "residents/tests/persons/ChooserRun.h"

#include <algorithm>

namespace {

class PersonChooser : public EstateFixture {
protected:
    // The persons listed under the department node id (the root when id is -1).
    std::vector<long> ListedUnder(long id) {
        CSelPersonDlg_PsA chooser(Connection());
        std::vector<long> listed;
        ChooseRow(chooser, -1, [&] {
            QTreeWidgetItem* node =
                id < 0 ? chooser.m_tree.GetRootItem() : chooser.m_tree.FindItemByID(id);
            ASSERT_NE(node, nullptr) << id;
            chooser.m_tree.SelectItem(node);
            listed = ListedIDs(chooser.m_grid);
        });
        std::sort(listed.begin(), listed.end());
        return listed;
    }
    std::vector<long> IDs(const QString& where) {
        std::vector<long> ids;
        db::RecordsetPtr rs = Connection()->Execute(
            "SELECT nID FROM Person WHERE (bCancellation IS NULL OR bCancellation=0) AND " + where +
                " ORDER BY nID",
            nullptr, db::adCmdText);
        for (; !rs->IsEOF(); rs->MoveNext())
            ids.push_back(rs->GetCollect("nID").ToInt32());
        rs->Close();
        return ids;
    }
    void AddDepartment(long id, QString code, QString grade) {
        // One pass of arg: a '%' in the texts is no place marker.
        Connection()->Execute(
            QString("INSERT INTO Department (nID, sCode, sName, sGrade) VALUES "
                    "(%1, '%2', '部门%1', '%3')")
                .arg(QString::number(id), code.replace("'", "''"), grade.replace("'", "''")));
    }
    void AddPerson(long id, long department) {
        Connection()->Execute(QString("INSERT INTO Person (nID, sCode, sName, nDepartID, "
                                      "bCancellation) VALUES (%1, 'P%1', '人员%1', %2, 0)")
                                  .arg(id)
                                  .arg(department));
    }
};

} // namespace

TEST_F(PersonChooser, OpensOnTheRootWithEveryoneWhoHasNotLeft) {
    Connection()->Execute("UPDATE Person SET bCancellation=1 WHERE nID IN (1, 31)");
    Connection()->Execute("UPDATE Person SET bCancellation=NULL WHERE nID=2");
    CSelPersonDlg_PsA chooser(Connection());
    std::vector<long> listed;
    ChooseRow(chooser, -1, [&] { listed = ListedIDs(chooser.m_grid); });
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, IDs("nDepartID IS NOT NULL"));
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 1L), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 2L), 1); // NULL counts as not left
    EXPECT_EQ(chooser.windowTitle(), "选择人员");
}

TEST_F(PersonChooser, ANodeListsItsOwnPersonsAndThoseOfItsSubDepartments) {
    Connection()->Execute("UPDATE Person SET bCancellation=1 WHERE nID=3"); // 网络工程系
    struct Case {
        const char* what;
        long node;
        const char* where;
    };
    for (const Case& c : {Case{"leaf 软件工程系", 5, "nDepartID=5"},
                          Case{"parent 计算机学院", 4, "nDepartID IN (4, 5, 6) AND nID<>3"},
                          Case{"top-level without children 教务处", 2, "nDepartID=2"},
                          Case{"root", -1, "nDepartID IN (2,3,4,5,6,7,8,9) AND nID<>3"}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ListedUnder(c.node), IDs(c.where));
    }
}

TEST_F(PersonChooser, PersonsWithoutAKnownDepartmentAppearUnderNoNode) {
    Connection()->Execute("UPDATE Person SET nDepartID=NULL WHERE nID=1");
    Connection()->Execute("UPDATE Person SET nDepartID=99 WHERE nID=2");
    for (long node : {-1L, 5L, 4L}) {
        const std::vector<long> listed = ListedUnder(node);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), 1L), 0) << node;
        EXPECT_EQ(std::count(listed.begin(), listed.end(), 2L), 0) << node;
    }
}

// Grade codes of older data sets may hold characters the tree never makes; a node still
// lists only its own subtree.
TEST_F(PersonChooser, CodesWithQuotesAndWildcardsSelectOnlyTheirOwnSubtree) {
    AddDepartment(20, "'引号", "Q'");
    AddDepartment(21, "'引号01", "Q'01");
    AddDepartment(22, "百分%", "P%");
    AddDepartment(23, "百分%01", "P%01");
    AddDepartment(24, "下划_", "U_");
    AddDepartment(25, "下划_01", "U_01");
    AddDepartment(26, "UA", "UA");
    AddDepartment(27, "PX", "PX01");
    for (long d = 20; d <= 27; ++d)
        AddPerson(100 + d, d);
    EXPECT_EQ(ListedUnder(20), (std::vector<long>{120, 121}));
    EXPECT_EQ(ListedUnder(22), (std::vector<long>{122, 123}));
    EXPECT_EQ(ListedUnder(24), (std::vector<long>{124, 125}));
    EXPECT_EQ(ListedUnder(25), (std::vector<long>{125}));
}

TEST_F(PersonChooser, TheConfirmedPersonIsReadBackWithTheSexAsShown) {
    Connection()->Execute("UPDATE Person SET nSex=NULL WHERE nID=3");
    Connection()->Execute("UPDATE Person SET nSex=7 WHERE nID=4");
    struct Case {
        long id;
        const char* code;
        const char* name;
        const char* sex;
    };
    for (const Case& c : {Case{1, "2005001", "朱伟超", "男"}, Case{2, "2005002", "林慧", "女"},
                          Case{3, "2005003", "黄华", ""}, Case{4, "2005004", "周霞", ""}}) {
        CSelPersonDlg_PsA chooser(Connection());
        ASSERT_EQ(ChooseRow(chooser, c.id), platform::IDOK) << c.id;
        EXPECT_EQ(chooser.GetSelID(), c.id);
        EXPECT_EQ(chooser.GetCollect("sCode"), QString::fromUtf8(c.code));
        EXPECT_EQ(chooser.GetCollect("sName"), QString::fromUtf8(c.name));
        EXPECT_EQ(chooser.GetCollect("nSex"), QString::fromUtf8(c.sex)) << c.id;
    }
}
