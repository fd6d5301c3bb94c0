/*
 * Feeds simulated keystrokes and clipboard pastes to a grid filter editor and checks the resulting
 * text, the beeps and what a recording sink was told. The fixture swaps the grid's beeper for a
 * counter during each test and puts the old one back afterwards. Editors are created as children
 * of a shown window, which owns them unless a test deletes them first. Whatever setup leaves in
 * the counter and the sink must be cleared before the input under test, so that just the user's
 * action is measured.
 */
#include "controls/grid/GridFilterEdit.h"
#include "controls/grid/GridTextFilter.h"
#include "controls/grid/tests/QStringPrint.h"
#include "controls/grid/tests/VessFakes.h"
#include "platform/VirtualKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

// One row: a control type, the editor's text and selection, what the user does (a typed
// character, or a paste when `paste` is set), and the text afterwards (refused: unchanged).
struct FilterCase {
    const char* name;
    // As the table has it, 1 takes any text, 2 and 8 digits, 7 digits with a leading sign, 9 a
    // sign and one point, 10 a point without a sign.
    int type;
    const char* text;
    // Character positions with the end exclusive; equal values mean a bare caret.
    int selStart, selEnd;
    const char* input;
    bool paste;
    const char* after;
    bool refused;
};

class FilterEdit : public ::testing::Test {
protected:
    void SetUp() override {
        beeps = 0;
        // SetBeeper hands back the beeper it replaces. TearDown must restore it, because the
        // lambda captures this fixture and would dangle once the test is over.
        previous = grid::SetBeeper([this] { ++beeps; });
        window = std::make_unique<QWidget>();
        window->resize(200, 40);
        window->show();
    }
    void TearDown() override { grid::SetBeeper(previous); }
    CGridFilterEdit* Make(int type) {
        auto* e = new CGridFilterEdit(&sink, 2001, type, window.get());
        e->setGeometry(0, 0, 180, 20);
        e->show();
        e->setFocus();
        return e;
    }

    // Declared before the window so that it is destroyed after it: the editors get its address and
    // die with the window.
    RecordingSink sink;
    std::unique_ptr<QWidget> window;
    int beeps = 0;
    std::function<void()> previous;
};

TEST_F(FilterEdit, TypedAndPastedInputIsFilteredByColumnType) {
    // What counts is the text after the change, not the typed character alone. In type 9, a point
    // typed over positions 1 to 2 of "1.5" replaces the old point and is accepted, while the same
    // key at position 3 would make a second point and is refused.
    const FilterCase cases[] = {
        {"text takes anything", 1, "ab", 2, 2, "x", false, "abx", false},
        {"digits take a digit", 2, "12", 2, 2, "3", false, "123", false},
        {"digits refuse a letter", 2, "12", 2, 2, "a", false, "12", true},
        {"digits refuse a sign", 8, "12", 0, 0, "-", false, "12", true},
        {"signed: digit before a sign refused", 7, "-5", 0, 0, "3", false, "-5", true},
        {"signed: digit replacing all", 7, "-5", 0, 2, "3", false, "3", false},
        {"signed: sign at the start", 7, "5", 0, 0, "-", false, "-5", false},
        {"signed: sign elsewhere refused", 7, "5", 1, 1, "-", false, "5", true},
        {"signed: second sign refused", 7, "-5", 0, 0, "+", false, "-5", true},
        {"signed: sign over the old sign", 7, "-5", 0, 1, "+", false, "+5", false},
        {"signed: point refused", 7, "5", 1, 1, ".", false, "5", true},
        {"signed dec: point", 9, "-5", 2, 2, ".", false, "-5.", false},
        {"signed dec: second point refused", 9, "1.5", 3, 3, ".", false, "1.5", true},
        {"signed dec: point before sign refused", 9, "-5", 0, 0, ".", false, "-5", true},
        {"signed dec: point over the old one", 9, "1.5", 1, 2, ".", false, "1.5", false},
        {"unsigned dec: sign refused", 10, "5", 0, 0, "-", false, "5", true},
        {"unsigned dec: point", 10, "5", 1, 1, ".", false, "5.", false},
        {"paste two points restored", 9, "12", 1, 1, "3.4.5", true, "12", true},
        {"paste over a selection restored", 9, "1.5", 0, 1, "..", true, "1.5", true},
        {"paste a number", 9, "", 0, 0, "-3.25", true, "-3.25", false},
        {"paste letters into digits", 2, "7", 1, 1, "x1", true, "7", true},
        {"paste digits into digits", 8, "7", 1, 1, "01", true, "701", false},
        {"paste a sign in the middle", 7, "12", 1, 1, "-", true, "12", true},
        {"paste anything as text", 1, "a", 1, 1, "-.-", true, "a-.-", false},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGridFilterEdit* e = Make(c.type);
        e->SetText(c.text);
        // setSelection wants a length, so the end position is converted: 1 to 2 becomes start 1,
        // length 1.
        e->setSelection(c.selStart, c.selEnd - c.selStart);
        if (c.selStart == c.selEnd)
            e->setCursorPosition(c.selStart);
        sink.updates.clear();
        beeps = 0;
        if (c.paste) {
            QGuiApplication::clipboard()->setText(c.input);
            e->paste();
        } else {
            QTest::keyClicks(e, c.input);
        }
        EXPECT_EQ(e->text(), QString(c.after));
        // A refused paste is dropped whole with a single beep. Pasting "x1" into "7" leaves "7"
        // and does not let the digit through.
        EXPECT_EQ(beeps, c.refused ? 1 : 0);
        // A refused change is no edit; an accepted one is reported once.
        EXPECT_EQ(sink.updates.size(), c.refused ? 0 : 1);
        if (c.refused && c.selStart != c.selEnd) {
            // A refusal must bring back the selection as well as the text: after ".." is pasted
            // over the "1" of "1.5", that "1" is selected again.
            EXPECT_EQ(e->selectedText(), QString(c.text).mid(c.selStart, c.selEnd - c.selStart));
        }
        delete e;
    }
}

// Types 2 and 8 filter typing alike but differ when the grid writes a cell: type 2 cuts at the
// first character that is no digit, type 8 shows the text as it is.
TEST_F(FilterEdit, DigitsColumnShowsOnlyTheLeadingDigitsOfACell) {
    CGridFilterEdit* two = Make(2);
    two->SetText("12a3");
    EXPECT_EQ(two->text(), "12");
    CGridFilterEdit* eight = Make(8);
    eight->SetText("12a3");
    EXPECT_EQ(eight->text(), "12a3");
    EXPECT_TRUE(sink.updates.isEmpty()); // the grid's own writes are no user edits
}

TEST_F(FilterEdit, NavigationKeysLeaveTheEditOnlyWhereTheCaretCannotMove) {
    CGridFilterEdit* e = Make(1);
    e->SetText("abc");
    e->setCursorPosition(1);
    QTest::keyClick(e, Qt::Key_Right);
    QTest::keyClick(e, Qt::Key_Left);
    // The caret went from 1 to 2 and back, so the editor used both keys itself.
    EXPECT_TRUE(sink.keys.isEmpty());
    EXPECT_EQ(e->cursorPosition(), 1);
    e->setCursorPosition(3);
    QTest::keyClick(e, Qt::Key_Right);
    e->setCursorPosition(0);
    QTest::keyClick(e, Qt::Key_Left);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Left); // with a selection the caret moves first
    QTest::keyClick(e, Qt::Key_Tab);
    QTest::keyClick(e, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClick(e, Qt::Key_Up);
    QTest::keyClick(e, Qt::Key_Down);
    // Must be an ASSERT, since the loop and the shift checks below index into the list and would
    // run past the end of a shorter one.
    ASSERT_EQ(sink.keys.size(), 7);
    const unsigned expected[] = {VK_RIGHT, VK_LEFT, VK_TAB, VK_TAB, VK_RETURN, VK_UP, VK_DOWN};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(sink.keys[i].vk, expected[i]) << i;
    EXPECT_FALSE(sink.keys[2].shift);
    // Qt sends Shift+Tab as a key of its own, Backtab; the sink gets it as VK_TAB with the shift
    // flag set.
    EXPECT_TRUE(sink.keys[3].shift);
}

TEST_F(FilterEdit, ReadOnlyEditRefusesTyping) {
    CGridFilterEdit* e = Make(1);
    e->SetText("fixed");
    e->SetReadOnly(true);
    QTest::keyClicks(e, "x");
    EXPECT_EQ(e->text(), "fixed");
    EXPECT_TRUE(sink.updates.isEmpty());
}

} // namespace
