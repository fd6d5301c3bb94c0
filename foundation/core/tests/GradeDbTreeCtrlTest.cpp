// The grade tree: what it shows of the table, and live trees of one match type kept in step.
#include "foundation/core/GradeDbTreeCtrl.h"

#include "DataSetFixture.h"

#include <memory>

namespace {

// "text" of an item and, in braces, its children.
QString Dump(QTreeWidgetItem* item) {
    QString text = item->text(0);
    if (item->childCount() > 0) {
        QStringList children;
        for (int i = 0; i < item->childCount(); ++i)
            children << Dump(item->child(i));
        text += "{" + children.join(",") + "}";
    }
    return text;
}

class GradeTreeTest : public DataSetFixture {
protected:
    void SetUp() override {
        DataSetFixture::SetUp();
        Exec("UPDATE Department SET sName='总部' WHERE sGrade=''");
        // Codes B before A under the root; 0100 has a parent; 0500 has none.
        Add(10, "B", "后勤", "00");
        Add(11, "A", "财务", "01");
        Add(12, "A1", "出纳", "0100");
        Add(13, "A0", NULL, "0101");
        Add(14, "X", "孤儿", "0500");
        Add(15, "X1", "孤孙", "050000");
    }
    void Add(long id, const char* code, const char* name, const char* grade) {
        Exec(QStringLiteral("INSERT INTO Department (nID, sCode, sName, sGrade) VALUES "
                            "(%1, '%2', %3, '%4')")
                 .arg(id)
                 .arg(code,
                      name ? QStringLiteral("'%1'").arg(QString::fromUtf8(name))
                           : QStringLiteral("NULL"),
                      grade));
    }
    std::unique_ptr<CGradeDbTreeCtrl> Tree(const char* matchType) {
        auto tree = std::make_unique<CGradeDbTreeCtrl>(QString::fromLatin1(matchType));
        tree->m_strTable = QStringLiteral("Department");
        tree->m_pConnection = conn_;
        tree->m_pRecordset = db::CreateRecordset();
        tree->CreateTree();
        return tree;
    }
};

} // namespace

TEST_F(GradeTreeTest, ShowsRowsUnderTheirParentsInCodeOrderAndLeavesOutOrphans) {
    auto tree = Tree("Department");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->GetRootItem();
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(Dump(root), QStringLiteral("总部{A - 财务{A0 - ,A1 - 出纳},B - 后勤}"));
    EXPECT_EQ(tree->FindItemByID(tree->GetItemID(root)), root);
    EXPECT_EQ(tree->GetItemCode(root), QString());
    QTreeWidgetItem* cashier = tree->FindItemByID(12);
    ASSERT_NE(cashier, nullptr);
    EXPECT_EQ(tree->GetItemCode(cashier), QStringLiteral("A1"));
    EXPECT_EQ(tree->GetItemName(cashier), QStringLiteral("出纳"));
    EXPECT_EQ(tree->FindItemByID(14), nullptr);
    EXPECT_EQ(tree->GetItemID(nullptr), -1);

    // A set root text replaces the row's name.
    auto named = std::make_unique<CGradeDbTreeCtrl>(QStringLiteral("Department"));
    named->m_strTable = QStringLiteral("Department");
    named->m_strRootText = QStringLiteral("所有部门");
    named->m_pConnection = conn_;
    named->m_pRecordset = db::CreateRecordset();
    named->CreateTree();
    EXPECT_EQ(named->GetRootItem()->text(0), QStringLiteral("所有部门"));

    // Loading the children of a shown item again shows them twice.
    tree->CreateItemChildsFromDb(tree->FindItemByID(11));
    EXPECT_EQ(tree->FindItemByID(11)->childCount(), 4);
}

TEST_F(GradeTreeTest, ATableWithoutARootRowGivesAnEmptyTree) {
    Exec("DELETE FROM Department WHERE sGrade=''");
    auto tree = Tree("Department");
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(tree->FindItemByID(10), nullptr);
    tree->Match_DeleteItem(10); // nothing to find, nothing happens
}

TEST_F(GradeTreeTest, MatchOperationsKeepLiveTreesOfOneTypeInStep) {
    auto first = Tree("Department");
    auto second = Tree("Department");
    auto other = Tree("Other");
    const QString before = Dump(other->GetRootItem());

    // Added under a parent both trees show; a tree without the parent is left alone.
    first->Match_AddItem(10, 20, QStringLiteral("车队"), QStringLiteral("B1"));
    delete second->FindItemByID(12);
    first->Match_AddItem(12, 21, QStringLiteral("小组"), QStringLiteral("A11"));
    EXPECT_EQ(Dump(first->GetRootItem()),
              QStringLiteral("总部{A - 财务{A0 - ,A1 - 出纳{A11 - 小组}},B - 后勤{B1 - 车队}}"));
    EXPECT_EQ(Dump(second->GetRootItem()),
              QStringLiteral("总部{A - 财务{A0 - },B - 后勤{B1 - 车队}}"));

    second->Match_SetItemText(20, QStringLiteral("车班"), QStringLiteral("B2"));
    for (CGradeDbTreeCtrl* tree : {first.get(), second.get()}) {
        QTreeWidgetItem* item = tree->FindItemByID(20);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(0), QStringLiteral("B2 - 车班"));
        EXPECT_EQ(tree->GetItemCode(item), QStringLiteral("B2"));
        EXPECT_EQ(tree->GetItemName(item), QStringLiteral("车班"));
    }

    first->Match_DeleteItem(11);
    EXPECT_EQ(first->FindItemByID(11), nullptr);
    EXPECT_EQ(first->FindItemByID(21), nullptr);
    EXPECT_EQ(second->FindItemByID(11), nullptr);
    EXPECT_EQ(Dump(other->GetRootItem()), before);

    // Rows written to the table show in every tree of the type below the named item.
    Add(30, "B9", "仓库", "0001");
    CGradeDbTreeCtrl::static_Match_AddItem(QStringLiteral("Other"), 10, 31, QStringLiteral("x"),
                                           QStringLiteral("y"));
    second->Match_CreateItemChildsFromDb(10);
    EXPECT_NE(first->FindItemByID(30), nullptr);
    EXPECT_NE(second->FindItemByID(30), nullptr);
    EXPECT_EQ(first->FindItemByID(31), nullptr);
    EXPECT_NE(other->FindItemByID(31), nullptr);

    // A tree that is gone leaves its group; the others still follow.
    second.reset();
    first->Match_DeleteItem(10);
    EXPECT_EQ(first->FindItemByID(10), nullptr);
    other.reset();
    CGradeDbTreeCtrl::static_Match_AddItem(QStringLiteral("Other"), 1, 40, QStringLiteral("z"),
                                           QStringLiteral("z"));
}
