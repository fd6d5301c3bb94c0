#pragma once
// Runs the program as the executable does, with the login and the main window driven by
// steps and the restart going to a recording launcher.
#include "foundation/core/ZTF.h"
#include "outside/entry/EntryDlg_Ety.h"
#include "platform/db/Recordset.h"
#include "shell/HostivaApp.h"
#include "shell/HostivaDlg.h"
#include "shell/tests/ShellFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
    // A modal dialog of the run: the step acts on it once it is the active modal window.
    template <class Dialog> ModalDriver::Step OnModal(std::function<void(Dialog&)> act) {
        ++stepCount_;
        return [act](QWidget* w) {
            auto* dialog = dynamic_cast<Dialog*>(w);
            if (dialog)
                act(*dialog);
            return dialog != nullptr;
        };
    }
    // Runs sql on the data set before the run.
    void Exec(const QString& sql) {
        db::ConnectionPtr c = db::CreateConnection();
        ASSERT_EQ(ZTF::OpenDb(c, dataPath_), 1);
        c->Execute(sql);
        c->Close();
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

// Clicks a toolbar item as the user does.
inline void ClickToolbarItem(BSimulateToolbar& bar, unsigned id) {
    for (int i = 0; i < bar.GetItemCount(); ++i)
        if (bar.ItemID(i) == id)
            QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.ItemRect(i).center());
}

// Clicks the item after the current step has returned: the dialog it opens is the next step's.
inline void ClickToolbarItemLater(BSimulateToolbar& bar, unsigned id) {
    QTimer::singleShot(0, &bar, [&bar, id] { ClickToolbarItem(bar, id); });
}
