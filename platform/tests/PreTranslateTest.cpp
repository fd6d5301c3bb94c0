/*
 * Checks how PreTranslateFilter offers a key press to the widgets of a dialog, from the edit
 * outwards, until one consumes it. Two stub widgets log their calls in the shared g_order and
 * decide by their return value whether the key goes on. The log outlives a test, so it is cleared
 * before keys are sent.
 */
#include "platform/PreTranslate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

std::vector<std::string> g_order;

struct Outer : QWidget, platform::IPreTranslate {
    bool consume = false;
    bool PreTranslateKeyDown(QKeyEvent*) override {
        g_order.push_back("outer");
        return consume;
    }
};

struct InnerEdit : QLineEdit, platform::IPreTranslate {
    using QLineEdit::QLineEdit;
    bool PreTranslateKeyDown(QKeyEvent* e) override {
        g_order.push_back("inner");
        // Down is the one key the edit keeps for itself; others go on to the dialog.
        return e->key() == Qt::Key_Down;
    }
};

} // namespace

TEST(PreTranslate, FocusedControlFirstThenParentsAndConsumedKeysStop) {
    g_order.clear();
    Outer dialog;
    auto* edit = new InnerEdit(&dialog);
    platform::PreTranslateFilter filter(&dialog);
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(g_order, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_EQ(edit->text(), "a");

    g_order.clear();
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(g_order, (std::vector<std::string>{"inner"}));

    g_order.clear();
    dialog.consume = true;
    QTest::keyClick(edit, Qt::Key_B);
    EXPECT_EQ(edit->text(), "a"); // the dialog took it
}

TEST(PreTranslate, KeysOutsideTheDialogAreNotRouted) {
    g_order.clear();
    Outer dialog;
    dialog.consume = true;
    platform::PreTranslateFilter filter(&dialog);
    // This edit has no parent, so its keys do not pass through the dialog, which would consume
    // them.
    QLineEdit elsewhere;
    QTest::keyClick(&elsewhere, Qt::Key_X);
    EXPECT_TRUE(g_order.empty());
    EXPECT_EQ(elsewhere.text(), "x");
}
