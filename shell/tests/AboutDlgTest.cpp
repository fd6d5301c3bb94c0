/*
 * Tests the about box's texts and links without starting a browser or mail program. The fixture
 * swaps the box's URL opener for one that notes the address and answers with opens_, and the tests
 * click the real labels with the mouse. What was opened is then compared with the product
 * settings, and the error messages are read from the base fixture's list.
 */
#include "shell/AboutDlg.h"
#include "residents/link/LinkStatic.h"
#include "shell/ProductInfo.h"
#include "shell/tests/ShellFixture.h"

#include <QLabel>
#include <QTest>

namespace {

class AboutBox : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        // SetUrlOpener hands back the former opener, which TearDown must restore: the lambda holds
        // this and would dangle once the fixture is gone.
        old_ = CAboutDlg::SetUrlOpener([this](const QUrl& url) {
            opened_ << url.toString();
            return opens_;
        });
    }
    void TearDown() override {
        CAboutDlg::SetUrlOpener(old_);
        ProgramFolderFixture::TearDown();
    }
    void Click(CAboutDlg& about, int id) {
        QTest::mouseClick(about.Link(id), Qt::LeftButton, {}, QPoint(3, 3));
    }

    QStringList opened_;
    // The opener's answer; false plays a desktop that cannot open the address.
    bool opens_ = true;
    CAboutDlg::UrlOpener old_;
};

} // namespace

TEST_F(AboutBox, ShowsTheProductAndItsThreeLinks) {
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), "关于 Hostiva");
    EXPECT_EQ(about.findChild<QLabel*>("name")->text(), product::Name() + " 4.00 版");
    EXPECT_EQ(about.findChild<QLabel*>("notice")->text(), product::Notice());
    const struct {
        int id;
        QString text;
    } links[] = {{CAboutDlg::IDC_HOMEPAGE, product::HomePage()},
                 {CAboutDlg::IDC_MAIL1, product::FirstMail()},
                 {CAboutDlg::IDC_MAIL2, product::SecondMail()}};
    for (const auto& link : links) {
        CLinkStatic* label = about.Link(link.id);
        // ASSERT ends the test here, since the lines below use the pointer.
        ASSERT_TRUE(label) << link.id;
        EXPECT_EQ(label->text(), link.text);
        EXPECT_TRUE(label->IsNotify());
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    }
}

TEST_F(AboutBox, LinksOpenTheirTargetsThroughTheDesktop) {
    CAboutDlg about;
    // The target is the program's setting, whatever the label happens to show.
    about.Link(CAboutDlg::IDC_MAIL2)->setText("someone@else");
    Click(about, CAboutDlg::IDC_HOMEPAGE);
    Click(about, CAboutDlg::IDC_MAIL1);
    Click(about, CAboutDlg::IDC_MAIL2);
    // Compares order as well as content; the mail addresses gain "mailto:", the home page goes out
    // unchanged.
    EXPECT_EQ(opened_, (QStringList{product::HomePage(), "mailto:" + product::FirstMail(),
                                    "mailto:" + product::SecondMail()}));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(AboutBox, LinkThatCannotBeOpenedSaysSoAndTheBoxStaysOpen) {
    opens_ = false;
    CAboutDlg about;
    about.show();
    Click(about, CAboutDlg::IDC_MAIL1);
    Click(about, CAboutDlg::IDC_HOMEPAGE);
    // The size is asserted first because the next lines index the list. The mail link was clicked
    // first, so its message comes first.
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[0].text, "打开邮件错误。");
    EXPECT_EQ(messages_[0].icon, platform::MsgIcon::Stop);
    EXPECT_EQ(messages_[1].text, "打开网页时出错。");
    EXPECT_EQ(messages_[1].icon, platform::MsgIcon::Stop);
    EXPECT_TRUE(about.isVisible());
}
