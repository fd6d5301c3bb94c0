// The month filter: the years it lists, and which selections reach the owner.
#include "foundation/core/MonthTreeFilter.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

// Keeps every notification in order of arrival, so a test can compare the sender, the values and
// the number of calls at once.
struct Owner : IMonthTreeFilter {
    void On_MonthTreeFilter_SelchangedTree(CMonthTreeFilter* filter, int year, int month) override {
        heard.emplace_back(filter, year, month);
    }
    std::vector<std::tuple<CMonthTreeFilter*, int, int>> heard;
};

QStringList ChildTexts(QTreeWidgetItem* item) {
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

} // namespace

TEST(MonthTreeFilterTest, ListsTheYearsNewestFirstWithTwelveMonthsOnce) {
    QWidget page;
    CMonthTreeFilter filter(&page);
    ASSERT_TRUE(filter.Create(&page));
    EXPECT_FALSE(filter.isVisible());
    EXPECT_EQ(filter.parentWidget(), &page);
    // Both bounds are included: 2003 to 2005 gives three years.
    filter.SetYearBound(2003, 2005);
    QTreeWidgetItem* root = filter.m_tree.GetRootItem();
    EXPECT_EQ(root->text(0), QStringLiteral("月历"));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(ChildTexts(root), (QStringList{"2005 年", "2004 年", "2003 年"}));
    EXPECT_FALSE(root->child(0)->isExpanded());
    EXPECT_EQ(ChildTexts(root->child(1)),
              (QStringList{"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月",
                           "十月", "十一月", "十二月"}));

    filter.SetYearBound(1990, 2010); // the years are set once
    // A second range that took effect would have brought in the years from 1990 to 2010; the count
    // stays at 3.
    EXPECT_EQ(root->childCount(), 3);

    filter.InsertYear(2006, nullptr);
    // The second argument is the item the new year follows, and null appends at the end. So 2000
    // lands right behind 2005 and 2006 comes last: InsertYear does not sort.
    filter.InsertYear(2000, root->child(0));
    EXPECT_EQ(ChildTexts(root),
              (QStringList{"2005 年", "2000 年", "2004 年", "2003 年", "2006 年"}));

    // The tree fills the filter.
    page.show();
    // Qt holds back the resize event of a hidden widget, so the page and the filter are shown
    // before the size is checked.
    filter.show();
    filter.resize(200, 300);
    EXPECT_EQ(filter.m_tree.geometry(), QRect(0, 0, 200, 300));
}

TEST(MonthTreeFilterTest, AnEmptyRangeAddsNoYearButExpandsTheRoot) {
    CMonthTreeFilter filter;
    filter.SetYearBound(2006, 2005);
    EXPECT_EQ(filter.m_tree.GetRootItem()->childCount(), 0);
    EXPECT_TRUE(filter.m_tree.GetRootItem()->isExpanded());
}

TEST(MonthTreeFilterTest, ReportsMonthSelectionsOnlyToARegisteredOwner) {
    CMonthTreeFilter filter;
    filter.SetYearBound(2003, 2005);
    QTreeWidgetItem* root = filter.m_tree.GetRootItem();

    filter.SelectMonth(2004, 3); // no owner yet: only the selection moves
    // Years run newest first, so 2004 is child 1, and months count from zero, so March is child 2.
    EXPECT_EQ(filter.m_tree.GetSelectedItem(), root->child(1)->child(2));

    Owner owner;
    EXPECT_EQ(filter.SetInterface(&owner), &owner);
    // Month 13 and the year 1999 have no item in the tree; the root and a year item can be
    // selected but name no month. None of the four may reach the owner.
    filter.SelectMonth(2004, 13);
    filter.SelectMonth(1999, 1);
    filter.m_tree.SelectItem(root);
    filter.m_tree.SelectItem(root->child(0));
    EXPECT_TRUE(owner.heard.empty());

    // Selecting an item directly and calling SelectMonth take the same way to the owner, and each
    // is heard exactly once.
    filter.m_tree.SelectItem(root->child(1)->child(11)); // a click on 十二月 of 2004
    filter.SelectMonth(2005, 1);
    using Heard = std::tuple<CMonthTreeFilter*, int, int>;
    EXPECT_EQ(owner.heard, (std::vector<Heard>{{&filter, 2004, 12}, {&filter, 2005, 1}}));
    EXPECT_EQ(filter.m_tree.currentItem(), root->child(0)->child(0));

    // Null unregisters the owner: the selection of June 2003 leaves the record at two entries.
    EXPECT_EQ(filter.SetInterface(nullptr), nullptr);
    filter.SelectMonth(2003, 6);
    EXPECT_EQ(owner.heard.size(), 2u);
}
