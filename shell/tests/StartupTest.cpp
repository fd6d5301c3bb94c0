/*
 * Runs the program on a copied data set and checks what each way out leaves behind: a cancelled
 * login, a plain exit, a log-out, and a log-out whose restart fails. Each test hands Run a list of
 * steps that act on the windows in turn, and a step that returns false is offered again.
 * Afterwards the recorded messages, the attempted launches, the ini file and the database are
 * compared with what that way out should leave.
 */
#include "data/OperatorPassword.h"
#include "estate/lists/RoomDlg_Hs.h"
#include "foundation/core/ZTF.h"
#include "outside/entry/EntryDlg_Ety.h"
#include "outside/navigation/NavigationDlg_Nav.h"
#include "platform/IniFile.h"
#include "platform/db/Recordset.h"
#include "shell/HostivaApp.h"
#include "shell/HostivaDlg.h"
#include "shell/tests/ProgramRun.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

TEST_F(Program, CancelledLoginEndsTheRunWithoutTouchingTheDataSet) {
    // Joins both dates into one value, so a single comparison before and after the run covers
    // them.
    const QString stays = QStringLiteral("SELECT MAX(dtIn) || '|' || MAX(dtOut) FROM InOut");
    const QString before = One(stays);
    ++stepCount_;
    // Offered whatever window is modal, possibly null. It stays pending until that window is the
    // login dialog.
    EXPECT_FALSE(Run({[](QWidget* w) {
        auto* login = qobject_cast<CEntryDlg_Ety*>(w);
        if (login)
            login->OnCancel();
        return login != nullptr;
    }}));
    EXPECT_TRUE(launched_.isEmpty());
    EXPECT_TRUE(messages_.empty());
    EXPECT_FALSE(QFile::exists(folder_ + "Hostiva.ini"));
    EXPECT_FALSE(ZTGetVariant().m_pConnection); // the shared state is released
    // Not amended: the example still waits, its dates as they were.
    EXPECT_EQ(One("SELECT COUNT(*) FROM System WHERE sKey = 'AmendExample'"), "1");
    EXPECT_EQ(One(stays), before);
}

TEST_F(Program, LoginOpenTheRoomsPageCloseItAndExit) {
    int roomRows = 0;
    QString title;
    EXPECT_FALSE(Run({Login(), OnMain([&](CHostivaDlg& main) {
                          auto* nav = dynamic_cast<CNavigationDlg_Nav*>(main.PageOf(0));
                          QTest::mouseClick(nav->EntryButton(4), Qt::LeftButton);
                          auto* page = dynamic_cast<CRoomDlg_Hs*>(main.PageOf(1));
                          if (!page)
                              return true;
                          // Title and row count are read before the toolbar click, since that
                          // click closes the page.
                          title = main.TabCtrl().GetItemText(1);
                          // Fixed rows are taken off, leaving the data rows.
                          roomRows = page->m_pGrid->GetRows() - page->m_pGrid->GetFixRows();
                          // "关闭" on the page's own toolbar.
                          ClickToolbarItem(page->m_wndToolbar, 6);
                          return true;
                      }),
                      OnMain([](CHostivaDlg& main) {
                          // One tab left means the rooms page is gone. Until then false keeps this
                          // step waiting, so the exit cannot overtake the close.
                          if (main.TabCtrl().GetItemCount() != 1)
                              return false; // the close is posted
                          main.Action(platform::IDCANCEL)->trigger();
                          return true;
                      })}));
    EXPECT_EQ(title, "房间");
    EXPECT_EQ(roomRows, 29);
    EXPECT_TRUE(launched_.isEmpty());
    EXPECT_TRUE(messages_.empty()) << Texts().join('\n').toStdString();
    // The first login amended the example data set; the placement was written.
    EXPECT_EQ(One("SELECT COUNT(*) FROM System WHERE sKey = 'AmendExample'"), "0");
    // The first ten characters are the date part, such as 2024-05-31, which drops the time.
    EXPECT_EQ(One("SELECT MAX(dtOut) FROM InOut").left(10),
              QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(platform::IniFile(folder_ + "Hostiva.ini").GetString("Window", "FullScreen"), "0");
}

TEST_F(Program, LogOutStartsExactlyOneNewCopyOfTheProgram) {
    EXPECT_FALSE(Run({Login(), OnMain([](CHostivaDlg& main) {
                          // Raises a yes/no question. The fixture answers with answer_, which is
                          // IDYES unless a test changes it, so the log-out goes ahead.
                          main.Action(CHostivaDlg::ID_LOGOUT)->trigger();
                          return true;
                      })}));
    EXPECT_EQ(launched_, QStringList{CHostivaApp::ProgramPath()});
    EXPECT_EQ(Texts(), QStringList{"是否注销登陆？"});
    EXPECT_TRUE(QFileInfo(CHostivaApp::ProgramPath()).isAbsolute());
}

TEST_F(Program, RestartThatFailsIsReportedOnceAndTheRunStillEnds) {
    // Makes the start of the new copy fail. The attempt is still entered in launched_, hence the
    // size of 1 below.
    launches_ = false;
    EXPECT_FALSE(Run({Login(), OnMain([](CHostivaDlg& main) {
                          main.Action(CHostivaDlg::ID_LOGOUT)->trigger();
                          return true;
                      })}));
    EXPECT_EQ(launched_.size(), 1);
    // Fatal on a mismatch because index 1 is read next. Index 0 is the log-out question.
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[1].text, "无法重新启动程序。");
    EXPECT_EQ(messages_[1].icon, platform::MsgIcon::Stop);
    EXPECT_FALSE(ZTGetVariant().m_pConnection);
}
