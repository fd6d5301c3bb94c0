#include "data/OperatorPassword.h"
#include "estate/lists/RoomDlg_Hs.h"
#include "foundation/core/ZTF.h"
#include "outside/entry/EntryDlg_Ety.h"
#include "outside/navigation/NavigationDlg_Nav.h"
#include "platform/IniFile.h"
#include "platform/db/Recordset.h"
#include "shell/HostivaApp.h"
#include "shell/HostivaDlg.h"
#include "shell/tests/ShellFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Runs the program as the executable does, with the login and the main window driven by
// steps and the restart going to a recording launcher.
class Program : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        old_ = CHostivaApp::SetLauncher([this](const QString& program) {
            launched_ << program;
            return launches_;
        });
    }
    void TearDown() override {
        CHostivaApp::SetLauncher(old_);
        ProgramFolderFixture::TearDown();
    }

    bool Run(std::vector<ModalDriver::Step> steps) {
        ModalDriver driver(std::move(steps));
        CHostivaApp app;
        const bool result = app.InitInstance();
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(driver.StepsDone(), stepCount_);
        return result;
    }
    // Logs in as the administrator with the empty password.
    ModalDriver::Step Login() {
        ++stepCount_;
        return [](QWidget* w) {
            auto* login = qobject_cast<CEntryDlg_Ety*>(w);
            if (!login)
                return false;
            login->OperatorBox()->setCurrentText("系统管理员");
            login->PasswordEdit()->clear();
            QTest::mouseClick(login->findChild<QPushButton*>("ok"), Qt::LeftButton);
            return true;
        };
    }
    ModalDriver::Step OnMain(std::function<bool(CHostivaDlg&)> act) {
        ++stepCount_;
        return [act](QWidget* w) {
            auto* main = qobject_cast<CHostivaDlg*>(w);
            return main && act(*main);
        };
    }
    QString One(const QString& sql) {
        db::ConnectionPtr c = db::CreateConnection();
        EXPECT_EQ(ZTF::OpenDb(c, dataPath_), 1);
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(sql, c);
        const QString v = rs->adoEOF ? QStringLiteral("<none>") : rs->GetCollect(0).ToString();
        rs->Close();
        return v;
    }

    size_t stepCount_ = 0;
    QStringList launched_;
    bool launches_ = true;
    CHostivaApp::Launcher old_;
};

} // namespace

TEST_F(Program, CancelledLoginEndsTheRunWithoutTouchingTheDataSet) {
    const QString stays = QStringLiteral("SELECT MAX(dtIn) || '|' || MAX(dtOut) FROM InOut");
    const QString before = One(stays);
    ++stepCount_;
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
                          title = main.TabCtrl().GetItemText(1);
                          roomRows = page->m_pGrid->GetRows() - page->m_pGrid->GetFixRows();
                          // "关闭" on the page's own toolbar.
                          BSimulateToolbar& bar = page->m_wndToolbar;
                          for (int i = 0; i < bar.GetItemCount(); ++i)
                              if (bar.ItemID(i) == 6)
                                  QTest::mouseClick(&bar, Qt::LeftButton, {},
                                                    bar.ItemRect(i).center());
                          return true;
                      }),
                      OnMain([](CHostivaDlg& main) {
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
    EXPECT_EQ(One("SELECT MAX(dtOut) FROM InOut").left(10),
              QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(platform::IniFile(folder_ + "Hostiva.ini").GetString("Window", "FullScreen"), "0");
}

TEST_F(Program, LogOutStartsExactlyOneNewCopyOfTheProgram) {
    EXPECT_FALSE(Run({Login(), OnMain([](CHostivaDlg& main) {
                          main.Action(CHostivaDlg::ID_LOGOUT)->trigger();
                          return true;
                      })}));
    EXPECT_EQ(launched_, QStringList{CHostivaApp::ProgramPath()});
    EXPECT_EQ(Texts(), QStringList{"是否注销登陆？"});
    EXPECT_TRUE(QFileInfo(CHostivaApp::ProgramPath()).isAbsolute());
}

TEST_F(Program, RestartThatFailsIsReportedOnceAndTheRunStillEnds) {
    launches_ = false;
    EXPECT_FALSE(Run({Login(), OnMain([](CHostivaDlg& main) {
                          main.Action(CHostivaDlg::ID_LOGOUT)->trigger();
                          return true;
                      })}));
    EXPECT_EQ(launched_.size(), 1);
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[1].text, "无法重新启动程序。");
    EXPECT_EQ(messages_[1].icon, platform::MsgIcon::Stop);
    EXPECT_FALSE(ZTGetVariant().m_pConnection);
}
