/*
 * These tests drive a DEdit through simulated key events and direct calls, then compare its text,
 * caret, margins and palette with what is expected. They cover the filter that judges typed
 * characters by input type, the button and drop-list kinds chosen with SetKind, case conversion,
 * and colours. Text loaded with setText is the starting state, and the keys that follow are what
 * the filter acts on. Button reports travel through the IDEdit interface to a log object. Each
 * test builds its own edit and never shows it, so the checks rely on state that exists without a
 * window.
 */
#include "controls/basic/DEdit.h"

#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Keeps the control id of each report in order, so a test can check how many arrived as well as
// which id they carried.
struct ButtonLog : IDEdit {
    std::vector<unsigned> ids;
    void On_DEdit_ClickButton(unsigned nCtrlID) override { ids.push_back(nCtrlID); }
};

} // namespace

TEST(Edit, InputTypesLimitWhatIsTyped) {
    struct Case {
        const char* name;
        unsigned type;
        int decimals;
        const char* text;
        int selStart;
        int selLength; // 0: caret at selStart
        const char* keys;
        const char* expected;
    } cases[] = {
        {"integer: minus after a digit is dropped", DEdit::kInteger, -1, "5", 1, 0, "-", "5"},
        {"integer: minus into an empty edit", DEdit::kInteger, -1, "", 0, 0, "-7", "-7"},
        {"integer: point is dropped", DEdit::kInteger, -1, "12", 2, 0, ".3", "123"},
        {"integer: letters are dropped", DEdit::kInteger, -1, "", 0, 0, "a1b2", "12"},
        {"integer: no second sign in front", DEdit::kInteger, -1, "-5", 0, 0, "-", "-5"},
        {"integer: a selected sign may be replaced", DEdit::kInteger, -1, "-5", 0, 1, "-", "-5"},
        {"integer: no digit before the sign", DEdit::kInteger, -1, "-5", 0, 0, "3", "-5"},
        {"decimal: a digit after the point shifts the rest", DEdit::kDecimal, 2, "1.23", 2, 0, "9",
         "1.92"},
        {"decimal: a digit at the full end is dropped", DEdit::kDecimal, 2, "1.23", 4, 0, "9",
         "1.23"},
        {"decimal: room left after the point", DEdit::kDecimal, 2, "1.2", 3, 0, "5", "1.25"},
        {"decimal: no places by default", DEdit::kDecimal, -1, "1.", 2, 0, "5", "1."},
        {"decimal: no point before a sign", DEdit::kDecimal, 2, "-1", 0, 0, ".", "-1"},
        {"unsigned decimal: second point dropped", DEdit::kUnsignedDecimal, 2, "1.5", 3, 0, ".",
         "1.5"},
        {"unsigned decimal: selected point replaced", DEdit::kUnsignedDecimal, 2, "1.5", 1, 1, ".",
         "1.5"},
        {"unsigned decimal: no minus", DEdit::kUnsignedDecimal, 2, "", 0, 0, "-1", "1"},
        {"digits only", DEdit::kDigits, -1, "", 0, 0, "-1.2x3", "123"},
        {"any character", DEdit::kAny, -1, "", 0, 0, "a-.", "a-."},
        {"unknown type is any", 9, -1, "", 0, 0, "x", "x"},
    };
    for (const Case& c : cases) {
        DEdit edit;
        edit.SetType(c.type, c.decimals);
        // The starting text goes in by setText rather than by keys, so a case can begin from any
        // content, such as "1." with no decimal places.
        edit.setText(QString::fromLatin1(c.text));
        // A selection and a bare caret are different starting points: typing replaces the selected
        // part, so the filter must judge the text as it would be without it. With "-5" and the
        // sign selected a new minus is accepted; with the caret at 0 it is dropped.
        if (c.selLength > 0)
            edit.setSelection(c.selStart, c.selLength);
        else
            edit.setCursorPosition(c.selStart);
        // Keys arrive one at a time, each judged against the text the earlier ones left. For the
        // digits type "-1.2x3" loses the minus, the point and the x, and ends as "123".
        QTest::keyClicks(&edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.expected)) << c.name;
    }
}

TEST(Edit, BackspaceAndCursorKeysStayTheEdits) {
    DEdit edit;
    edit.SetType(DEdit::kDigits, -1);
    edit.setText(QStringLiteral("123"));
    // setText leaves the caret at the end, so Backspace removes the 3; Home and Delete then remove
    // the 1, leaving "2".
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("2"));
}

TEST(Edit, ButtonKindReportsClicksAndTypingWhenTypingIsOff) {
    DEdit edit;
    edit.resize(120, 24);
    edit.SetDlgCtrlID(2005);
    ButtonLog log;
    edit.SetInterface(&log);
    edit.SetKind(DEdit::kButtonOnly);
    ASSERT_NE(edit.SideButton(), nullptr);
    edit.setText(QStringLiteral("张三"));
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    EXPECT_EQ(edit.text(), QStringLiteral("张三"));
    edit.SideButton()->click();
    // In this kind a typed character leaves the text alone and is reported as a click: two for
    // "ab" and one for the real click make three ids.
    EXPECT_EQ(log.ids, (std::vector<unsigned>{2005, 2005, 2005}));
    EXPECT_EQ(edit.cursorPosition(), 2);

    edit.SetRead(true);
    // isHidden is asked instead of isVisible because the edit itself is never shown, which would
    // make isVisible false for the button in either state.
    EXPECT_TRUE(edit.SideButton()->isHidden());
    EXPECT_EQ(edit.textMargins().right(), 0);
    edit.SetRead(false);
    // Leaving read mode must give back the room for the button, or text would run beneath it.
    EXPECT_EQ(edit.textMargins().right(), DEdit::kSideWidth);
}

TEST(Edit, DropListItemsEndWithABar) {
    struct Case {
        const char* items;
        // A bar closes an item instead of separating two. Text after the last bar is therefore no
        // item, and a lone bar gives one empty item.
        QStringList expected;
    } cases[] = {
        {"甲|乙|", {QStringLiteral("甲"), QStringLiteral("乙")}},
        {"甲|乙", {QStringLiteral("甲")}},
        {"", {}},
        {"|", {QString()}},
    };
    for (const Case& c : cases) {
        DEdit edit;
        edit.SetKind(DEdit::kDropList, QString::fromUtf8(c.items));
        QStringList items;
        for (int i = 0; i < edit.DropList()->count(); ++i)
            items << edit.GetCmbText(i);
        EXPECT_EQ(items, c.expected) << c.items;
        EXPECT_EQ(edit.GetCmbText(5), QString()) << c.items;
    }
}

TEST(Edit, CmbSelectSetsTheTextOrEmptiesIt) {
    DEdit edit;
    EXPECT_EQ(edit.GetCmbSelect(), -1);
    edit.SetCmbSelect(0); // no list: nothing
    edit.SetKind(DEdit::kDropList, QStringLiteral("男|女|"));
    edit.SetCmbSelect(1);
    EXPECT_EQ(edit.text(), QStringLiteral("女"));
    EXPECT_EQ(edit.GetCmbSelect(), 1);
    // An index past the two items clears the text rather than leaving the earlier choice in place.
    edit.SetCmbSelect(5);
    EXPECT_EQ(edit.text(), QString());
    // The choice is made on the combo box itself here, so the edit has to follow the list's own
    // change and not only SetCmbSelect.
    edit.DropList()->setCurrentIndex(0);
    EXPECT_EQ(edit.text(), QStringLiteral("男"));
}

TEST(Edit, CaseConversionKeepsOrCollapsesTheSelection) {
    DEdit edit;
    edit.setText(QStringLiteral("AbCd"));
    edit.setSelection(1, 2);
    edit.MakeUpperLower(DEdit::kLower, true);
    EXPECT_EQ(edit.text(), QStringLiteral("abcd"));
    EXPECT_EQ(edit.selectedText(), QStringLiteral("bc"));
    // Lowering kept the selection at 1 to 3. Raising drops it and leaves the caret at its start,
    // 1, which is where the x typed below goes in.
    edit.MakeUpperLower(DEdit::kUpper, true);
    EXPECT_EQ(edit.text(), QStringLiteral("ABCD"));
    EXPECT_FALSE(edit.hasSelectedText());
    EXPECT_EQ(edit.cursorPosition(), 1);
    QTest::keyClicks(&edit, QStringLiteral("x"));
    EXPECT_EQ(edit.text(), QStringLiteral("AxBCD")); // typing is never converted
}

TEST(Edit, ColoursGoToThePalette) {
    DEdit edit;
    EXPECT_EQ(edit.GetBackColor(), RGB(255, 255, 255));
    EXPECT_TRUE(edit.SetBackColor(RGB(10, 20, 30), true));
    edit.SetForeColor(RGB(200, 0, 0));
    // Three different components show a swapped order: a COLORREF holds red in its lowest byte,
    // unlike a QRgb.
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(10, 20, 30));
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(200, 0, 0));
    EXPECT_EQ(edit.GetForeColor(), RGB(200, 0, 0));
}
