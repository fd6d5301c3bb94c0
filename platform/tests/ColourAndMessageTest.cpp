#include "platform/AppPath.h"
#include "platform/Colour.h"
#include "platform/MessageBox.h"

#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

TEST(Colour, KeepsWindowsByteOrder) {
    EXPECT_EQ(RGB(0, 0, 255), 0xFF0000u); // blue is the high byte
    EXPECT_EQ(RGB(197, 219, 247), 0xF7DBC5u);
    EXPECT_EQ(GetRValue(0xF7DBC5u), 197);
    EXPECT_EQ(GetGValue(0xF7DBC5u), 219);
    EXPECT_EQ(GetBValue(0xF7DBC5u), 247);
    EXPECT_EQ(ToQColor(0xFF0000u), QColor(0, 0, 255));
    EXPECT_EQ(FromQColor(QColor(1, 2, 3)), RGB(1, 2, 3));
}

TEST(MessageBox, PresenterSeesTextAndGivesAnswer) {
    platform::MessageRequest seen;
    auto old = platform::SetMessagePresenter([&](const platform::MessageRequest& r) {
        seen = r;
        return platform::IDNO;
    });
    int answer = platform::MessageBox(nullptr, QStringLiteral("是否删除选择的数据？"), QString(),
                                      platform::MsgIcon::Question, platform::MsgButtons::YesNo);
    platform::SetMessagePresenter(old);
    EXPECT_EQ(answer, platform::IDNO);
    EXPECT_EQ(seen.text, QStringLiteral("是否删除选择的数据？"));
    EXPECT_EQ(seen.icon, platform::MsgIcon::Question);
}

// A box opens over a window the user sees: an editor that refuses to open has not been shown,
// and a fatal message names no window at all.
TEST(MessageBox, OpensOverTheShownWindowOfItsCallerElseOverTheRunningModalDialog) {
    QWidget window;
    auto* child = new QWidget(&window);
    window.show();
    QDialog notShownYet(&window);
    QDialog orphan;
    QDialog modal(&window);
    std::vector<QWidget*> over;
    auto old = platform::SetMessagePresenter([&](const platform::MessageRequest& r) {
        over.push_back(r.parent);
        return platform::IDOK;
    });
    auto show = [](QWidget* parent) { platform::MessageBox(parent, QStringLiteral("内容")); };
    show(child);
    show(&window);
    show(&notShownYet);
    QTimer::singleShot(0, &modal, [&] {
        show(&orphan);
        show(nullptr);
        modal.done(0);
    });
    modal.exec();
    platform::SetMessagePresenter(old);
    EXPECT_EQ(over, (std::vector<QWidget*>{&window, &window, &window, &modal, &modal}));
}

TEST(MessageBoxDeathTest, FatalMessageEndsWithExitCodeOne) {
    EXPECT_EXIT(
        {
            platform::SetMessagePresenter([](const platform::MessageRequest&) { return 1; });
            platform::FatalMessage(QStringLiteral("内存错误。"));
        },
        testing::ExitedWithCode(1), "");
}

TEST(ProgramFolder, EndsWithSlash) {
    QString folder = platform::ProgramFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.endsWith('/'));
}
