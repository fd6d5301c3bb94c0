/*
 * These tests check that a DListBox keeps a colour record for each row in step with the row itself
 * through insertion, deletion and recolouring. Two of them also look at the layout or the painted
 * pixels, which depend on those records and on the list's width. The fixture starts with two
 * differently coloured rows.
 */
#include "controls/basic/DListBox.h"

#include <gtest/gtest.h>

namespace {

struct ColouredList : testing::Test {
    DListBox list;
    void SetUp() override {
        list.resize(200, 200);
        list.InsertEntry(QStringLiteral("一"), RGB(0, 0, 0), RGB(255, 255, 255), -1);
        list.InsertEntry(QStringLiteral("二"), RGB(255, 0, 0), RGB(255, 255, 0), -1);
    }
    // Lays the items out first, since the list is never shown, and grabs the viewport because
    // visualItemRect answers in viewport coordinates.
    QColor PixelIn(int row, QPoint offset) {
        list.doItemsLayout();
        const QImage shot = list.viewport()->grab().toImage();
        const QRect r = list.visualItemRect(list.item(row));
        return QColor(shot.pixel(r.topLeft() + offset));
    }
};

} // namespace

TEST_F(ColouredList, EntryIsDrawnInItsColoursAndSelectedInHighlight) {
    // One pixel in from the row's corner lies on the background, clear of the text.
    EXPECT_EQ(PixelIn(1, QPoint(1, 1)), QColor(255, 255, 0));
    list.setCurrentRow(1);
    EXPECT_EQ(PixelIn(1, QPoint(1, 1)), list.palette().color(QPalette::Highlight));
}

TEST_F(ColouredList, InsertionOutsideTheRowsKeepsNothing) {
    struct Case {
        int index;
        int rows;
        int rowOfNew; // -1: not inserted
    } cases[] = {{-1, 3, 2}, {0, 3, 0}, {2, 3, 2}, {3, 2, -1}, {-2, 2, -1}, {99, 2, -1}};
    for (const Case& c : cases) {
        DListBox fresh;
        fresh.InsertEntry(QStringLiteral("a"), RGB(1, 1, 1), RGB(2, 2, 2), -1);
        fresh.InsertEntry(QStringLiteral("b"), RGB(1, 1, 1), RGB(2, 2, 2), -1);
        fresh.InsertEntry(QStringLiteral("新"), RGB(9, 9, 9), RGB(8, 8, 8), c.index);
        EXPECT_EQ(fresh.EntryCount(), c.rows) << c.index;
        if (c.rowOfNew >= 0) {
            EXPECT_EQ(fresh.item(c.rowOfNew)->text(), QStringLiteral("新")) << c.index;
            EXPECT_EQ(fresh.Colours(c.rowOfNew).back, RGB(8, 8, 8)) << c.index;
        }
        // Every row still has its own record.
        for (int row = 0; row < fresh.EntryCount(); ++row)
            EXPECT_EQ(fresh.Colours(row).back, fresh.item(row)->text() == QStringLiteral("新")
                                                   ? RGB(8, 8, 8)
                                                   : RGB(2, 2, 2));
    }
}

TEST_F(ColouredList, DeleteAndRecolourOnlyExistingRows) {
    list.DelEntry(2);
    list.DelEntry(-1);
    list.SetItemBkgColor(5, RGB(0, 0, 255));
    ASSERT_EQ(list.EntryCount(), 2);
    list.SetItemBkgColor(1, RGB(0, 255, 0));
    EXPECT_EQ(list.Colours(1).back, RGB(0, 255, 0));
    EXPECT_EQ(list.Colours(1).text, RGB(255, 0, 0));
    // The green row moves from 1 to 0, and its colours must move with it.
    list.DelEntry(0);
    EXPECT_EQ(list.EntryCount(), 1);
    EXPECT_EQ(list.Colours(0).back, RGB(0, 255, 0));
}

TEST_F(ColouredList, LongTextWrapsAndTheRowGrows) {
    // The 120 characters cannot fit on one line of a list 200 pixels wide, and the spaces give
    // places to break.
    list.InsertEntry(QStringLiteral("很长的文字 ").repeated(20), RGB(0, 0, 0), RGB(255, 255, 255),
                     -1);
    const int oneLine = list.visualItemRect(list.item(0)).height();
    EXPECT_GT(list.visualItemRect(list.item(2)).height(), 3 * oneLine);
}
