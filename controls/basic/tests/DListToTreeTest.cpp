/*
 * These tests run a DListToTree, a list whose rows are the currently visible nodes of a tree.
 * Nodes go in with InsertItem, Begin then fills the list with the top level, and expanding or
 * collapsing adds or removes rows while the nodes stay. The checks compare row texts and the
 * current row after mouse and key input, and look at stripes, boxes and lines in a grabbed
 * picture. Double clicks are reported through the IListToTree interface.
 */
#include "controls/basic/DListToTree.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct DblClicks : IListToTree {
    std::vector<int> ids;
    void On_ListToTree_DblClk(int nCtrlID) override { ids.push_back(nCtrlID); }
};

// A (A1 (A1a), A2), B (B1), C
struct Tree : testing::Test {
    DListToTree list;
    DListToTreeItem *a, *a1, *a1a, *a2, *b, *b1, *c;
    void SetUp() override {
        list.resize(200, 300);
        // A null parent puts the node under the hidden root, as the level test confirms. The
        // numbers are the data that GetTreeItemData returns for a row.
        a = list.InsertItem(QStringLiteral("A"), 1, nullptr, nullptr);
        b = list.InsertItem(QStringLiteral("B"), 2, nullptr, nullptr);
        c = list.InsertItem(QStringLiteral("C"), 3, nullptr, nullptr);
        a1 = list.InsertItem(QStringLiteral("A1"), 11, a, nullptr);
        a2 = list.InsertItem(QStringLiteral("A2"), 12, a, nullptr);
        a1a = list.InsertItem(QStringLiteral("A1a"), 111, a1, nullptr);
        b1 = list.InsertItem(QStringLiteral("B1"), 21, b, nullptr);
        // Called once all nodes are in; only A, B and C have rows afterwards.
        list.Begin();
    }
    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < list.count(); ++i)
            rows << list.item(i)->text();
        return rows;
    }
    // Clicks at a given x in the row's vertical middle. The x decides whether the click meets the
    // expand box or the text.
    void PressAt(int row, int x) {
        const QRect r = list.visualItemRect(list.item(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(x, r.center().y()));
    }
};

QStringList L(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromLatin1(t);
    return out;
}

} // namespace

TEST_F(Tree, InsertItemKeepsOrderAndLevels) {
    EXPECT_EQ(Rows(), L({"A", "B", "C"}));
    // Top nodes have level 1, so the root does not count as a visible level and A1a is at 3.
    EXPECT_EQ(a1a->m_nLevel, 3);
    EXPECT_EQ(a->m_pParent, list.GetRootItem());
    // The last argument names the sibling to insert in front of. One that belongs to another
    // parent is not used, and the node goes to the end.
    auto* first = list.InsertItem(QStringLiteral("A0"), 10, a, a1);
    auto* stray = list.InsertItem(QStringLiteral("A3"), 13, a, b1); // b1 is no child of a
    EXPECT_EQ(a->m_children.front().get(), first);
    EXPECT_EQ(a->m_children.back().get(), stray);
}

TEST_F(Tree, MouseAndKeysExpandAndCollapse) {
    enum Op { PressBox, PressText, KeyLeft, KeyRight, Select };
    struct Step {
        const char* name;
        Op op;
        int row;
        QStringList rows;
        int current;
    } steps[] = {
        {"box of A expands it", PressBox, 0, L({"A", "A1", "A2", "B", "C"}), 0},
        {"text of A1 only selects", PressText, 1, L({"A", "A1", "A2", "B", "C"}), 1},
        {"Right expands A1", KeyRight, 1, L({"A", "A1", "A1a", "A2", "B", "C"}), 1},
        {"Right on a leaf changes nothing", Select, 2, L({"A", "A1", "A1a", "A2", "B", "C"}), 2},
        {"", KeyRight, 2, L({"A", "A1", "A1a", "A2", "B", "C"}), 2},
        {"Left on a collapsed child selects its parent", Select, 2,
         L({"A", "A1", "A1a", "A2", "B", "C"}), 2},
        {"", KeyLeft, 2, L({"A", "A1", "A1a", "A2", "B", "C"}), 1},
        {"box of A collapses the grandchildren too", PressBox, 0, L({"A", "B", "C"}), 0},
        {"expanding A shows A1 expanded again", PressBox, 0, L({"A", "A1", "A1a", "A2", "B", "C"}),
         0},
        {"Left on an expanded node collapses it", KeyLeft, 0, L({"A", "B", "C"}), 0},
        {"Left on a collapsed top node stays", KeyLeft, 0, L({"A", "B", "C"}), 0},
        {"box of the last row B expands", PressBox, 1, L({"A", "B", "B1", "C"}), 1},
    };
    // The steps share one list, so each starts from the rows and current row the previous one
    // left; reordering them changes the expected values. Unnamed steps finish the named step
    // before them.
    for (const Step& s : steps) {
        switch (s.op) {
        case PressBox: {
            auto* node = list.NodeAt(s.row);
            // The box moves right by kIndent for each level below the first: at level 1 the click
            // is at x = 5, at level 2 at kIndent + 5.
            PressAt(s.row, DListToTree::kIndent * (node->m_nLevel - 1) + 5);
            break;
        }
        case PressText:
            // Far enough right to miss the box at the levels used here.
            PressAt(s.row, 150);
            break;
        case KeyLeft:
            QTest::keyClick(&list, Qt::Key_Left);
            break;
        case KeyRight:
            QTest::keyClick(&list, Qt::Key_Right);
            break;
        case Select:
            // Moves the current row without mouse or keys, to prepare the key step that follows.
            list.setCurrentRow(s.row);
            break;
        }
        EXPECT_EQ(Rows(), s.rows) << s.name;
        EXPECT_EQ(list.currentRow(), s.current) << s.name;
    }
}

TEST_F(Tree, ExpandAllShowsEveryNodeOnceWhateverIsExpanded) {
    int row = 0;
    list.Expand(a, row, true); // A open, A1 closed
    // A's children already have rows at this point, so they must not be added a second time. The
    // second call repeats this with everything open.
    list.ExpandAll();
    EXPECT_EQ(Rows(), L({"A", "A1", "A1a", "A2", "B", "B1", "C"}));
    list.ExpandAll();
    EXPECT_EQ(Rows(), L({"A", "A1", "A1a", "A2", "B", "B1", "C"}));
    EXPECT_TRUE(a1->m_bExpanded);
    // C has no children and is not marked as expanded.
    EXPECT_FALSE(c->m_bExpanded);
}

TEST_F(Tree, ItemDataOfRowsOutsideTheListIsZero) {
    struct Case {
        int row;
        quintptr data;
    } cases[] = {{-1, 0}, {0, 1}, {2, 3}, {3, 0}, {1000, 0}};
    for (const Case& cs : cases)
        EXPECT_EQ(list.GetTreeItemData(cs.row), cs.data) << cs.row;
}

TEST_F(Tree, DoubleClickReportsTheControlId) {
    DblClicks log;
    list.SetDlgCtrlID(1300);
    list.SetInterface(&log);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(150, 5));
    // The simulated double click includes ordinary presses too, yet exactly one report is
    // expected, carrying the control's id and not A's data.
    EXPECT_EQ(log.ids, std::vector<int>{1300});
}

TEST_F(Tree, RowsShowStripesBoxesAndTheLastSiblingsLine) {
    list.AddBackColor(RGB(255, 0, 0));
    list.AddBackColor(RGB(0, 0, 255));
    int row = 0;
    list.Expand(a, row, true); // A, A1, A2, B, C
    list.doItemsLayout();
    const QImage shot = list.viewport()->grab().toImage();
    auto rect = [&](int r) { return list.visualItemRect(list.item(r)); };
    // The two colours alternate by row. Sampling at x = 150, one pixel below the row's top, keeps
    // clear of boxes, lines and text.
    EXPECT_EQ(QColor(shot.pixel(rect(0).x() + 150, rect(0).y() + 1)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(rect(1).x() + 150, rect(1).y() + 1)), QColor(0, 0, 255));
    // A's box is a minus: its vertical bar is white.
    const int t = rect(0).y() + (rect(0).height() - 9) / 2;
    // The box is 9 pixels high, so t + 4 is its middle row, where the bar of a minus runs; t + 2
    // is the pixel that would be black in a plus.
    EXPECT_EQ(QColor(shot.pixel(7, t + 4)), QColor(Qt::black));
    EXPECT_EQ(QColor(shot.pixel(7, t + 2)), QColor(Qt::white));
    // A2 is A's last child: its line at x = 24 stops at the row middle.
    const QRect r2 = rect(2);
    const int mid = r2.y() + r2.height() / 2;
    const QColor line = ToQColor(DListToTree::kLineColour);
    bool lineAbove = false, lineBelow = false;
    for (int y = r2.y(); y < r2.y() + r2.height(); ++y) {
        // The middle pixel counts as above, because the line has to reach it to meet the branch to
        // the text.
        if (QColor(shot.pixel(24, y)) == line)
            (y <= mid ? lineAbove : lineBelow) = true;
    }
    EXPECT_TRUE(lineAbove);
    EXPECT_FALSE(lineBelow);
}
