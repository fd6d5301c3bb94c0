#include "shell/HostivaApp.h"

#include "foundation/core/ZTVariant.h"
#include "foundation/domainctrl/HostivaQueryEdit.h"
#include "outside/entry/EntryDlg_Ety.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"
#include "platform/WallClock.h"
#include "platform/db/DataSetGuard.h"
#include "shell/ExampleAmendment.h"
#include "shell/HostivaDlg.h"
#include "shell/QueryConnection.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

CHostivaApp::Launcher& CurrentLauncher() {
    static CHostivaApp::Launcher launcher;
    return launcher;
}

bool Launch(const QString& program) {
    if (CurrentLauncher())
        return CurrentLauncher()(program);
    return QProcess::startDetached(program, {});
}

} // namespace

CHostivaApp::CHostivaApp() {
    ZTGetVariant().m_nDbType = 1;
}

CHostivaApp::Launcher CHostivaApp::SetLauncher(Launcher launcher) {
    Launcher old = std::move(CurrentLauncher());
    CurrentLauncher() = std::move(launcher);
    return old;
}

QString CHostivaApp::ProgramPath() {
    return QCoreApplication::applicationFilePath();
}

void CHostivaApp::AmendExampleData() {
    CZTVariant& state = ZTGetVariant();
    ::AmendExampleData(state.m_strAppPath + QStringLiteral("ExampleData.ini"), state.m_pConnection,
                       state.m_pRecordset, platform::WallClockNow());
}

bool CHostivaApp::InitInstance() {
    ZTCreate();
    {
        CEntryDlg_Ety login(nullptr);
        if (login.DoModal() != platform::IDOK) {
            ZTDestroy();
            return false;
        }
    }
    CHostivaQueryEdit::CreateQueryThread();
    // The lookup thread opens a connection of its own on the data set the login opened, a
    // file or a server's.
    CHostivaQueryEdit::Connect(ZTGetVariant().m_pConnection->ConnectionString());
    AmendExampleData();

    int result = platform::IDCANCEL;
    {
        // The window saves its placement and ends its pages before the new copy starts.
        CHostivaDlg main(nullptr);
        result = main.DoModal();
    }
    if (result == platform::IDOK) {
        const platform::WaitCursor wait;
        if (!Launch(ProgramPath()))
            platform::MessageBox(nullptr, QStringLiteral("无法重新启动程序。"), QString(),
                                 platform::MsgIcon::Stop);
    }
    CHostivaQueryEdit::FreeConnect();
    ZTDestroy();
    return false;
}
