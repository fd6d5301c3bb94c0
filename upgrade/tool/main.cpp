// hostiva-upgrade FILE: upgrades one data-set file to the current data version with the
// templates in Templet/ beside this program, the way the upgrade dialog does, without a window.
// The backup FILE.bak is made first; --yes allows replacing an existing backup.
#include "platform/AppPath.h"
#include "platform/FileNames.h"
#include "platform/MessageBox.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DataVersion.h"
#include "upgrade/UpGradeDlg_DD.h"
#include "upgrade/UpgradeFiles.h"
#include "upgrade/VersionSteps.h"
#include "upgrade/WorkFiles.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

void Print(std::FILE* to, const QString& text) {
    std::fprintf(to, "%s\n", text.toUtf8().constData());
}

int Usage(std::FILE* to, int code) {
    Print(to, QStringLiteral("用法：hostiva-upgrade [--yes] 数据集文件\n"
                             "把数据集文件升级到数据版本 %1；原文件先备份为“数据集文件.bak”。\n"
                             "  --yes   备份文件已存在时覆盖它\n"
                             "  --help  显示本说明")
                  .arg(CUpGradeDlg_DD::kCurrentVersion));
    return code;
}

// The version the file says it has; false after the message that says why there is none.
bool ReadVersion(const QString& path, int& version) {
    try {
        const db::ConnectionPtr connection = db::CreateConnection();
        // Only a look: the file keeps its bytes until the upgrade holds it.
        connection->Open(
            db::MakeJetConnectionString(path, db::DatabasePassword(), QStringLiteral("Read")));
        const db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(QStringLiteral("SELECT * FROM System WHERE sKey = 'DataVer'"), connection,
                 db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        const db::Variant value = rs->adoEOF ? db::Variant::Null() : rs->GetCollect("sValue");
        rs->Close();
        connection->Close();
        if (value.IsNull()) {
            Print(stderr, QStringLiteral("无法查找数据文件的版本号。"));
            return false;
        }
        if (!db::DataVersionOf(value, version)) {
            Print(stderr, QStringLiteral("无法识别的数据文件版本：“%1”。").arg(value.ToString()));
            return false;
        }
        return true;
    } catch (const db::ComError& e) {
        Print(stderr, e.Description().isEmpty() ? e.ErrorMessage() : e.Description());
    }
    return false;
}

// The terminal gets the tool's own messages; Qt's notes about the session it runs in (no
// runtime folder, no display) say nothing to its user.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Print(stderr, text);
}

} // namespace

int main(int argc, char** argv) {
    // No window is shown: messages go to the terminal.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQt);
    QApplication app(argc, argv);
    bool yes = false;
    QString file;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return Usage(stdout, 0);
        if (std::strcmp(argv[i], "--yes") == 0)
            yes = true;
        else if (argv[i][0] == '-' || !file.isEmpty())
            return Usage(stderr, 2);
        else
            file = platform::FileNameFromSystem(QByteArray(argv[i]));
    }
    if (file.isEmpty())
        return Usage(stderr, 2);
    file = platform::AbsoluteFileName(file);

    platform::SetMessagePresenter([yes](const platform::MessageRequest& r) {
        bool question = r.buttons != platform::MsgButtons::Ok;
        Print(stderr, r.text + (question ? (yes ? QStringLiteral(" -> 是")
                                                : QStringLiteral(" -> 否（--yes 以覆盖）"))
                                         : QString()));
        if (!question)
            return platform::IDOK;
        return yes ? platform::IDYES : platform::IDNO;
    });

    // Whatever this run finds, the work files of runs that died go first.
    migrava::RemoveDeadWorkFiles(platform::ProgramFolder() + QStringLiteral("Templet/"));
    // A path that is no file (a folder, a pipe) is named as what it is by the opening.
    if (!migrava::CheckFileExist(file))
        return 1;
    int version = 0;
    if (!ReadVersion(file, version))
        return 1;
    if (version == CUpGradeDlg_DD::kCurrentVersion) {
        Print(stdout, QStringLiteral("数据集 “%1” 的数据版本 %2 已是当前版本，无需升级。")
                          .arg(file)
                          .arg(version));
        return 0;
    }
    if (!migrava::StepFrom(version)) {
        Print(stderr, QStringLiteral("数据文件版本异常：版本 %1 无法升级（可升级的版本为 100、"
                                     "200、300、400 和 500）。")
                          .arg(version));
        return 1;
    }

    CUpGradeDlg_DD dlg;
    dlg.m_strDataFile = file;
    dlg.m_nDataVer = version;
    dlg.OnInitDialog();
    dlg.OnButtonUpgrade();
    return dlg.IsDone() && dlg.m_nDataVer == CUpGradeDlg_DD::kCurrentVersion ? 0 : 1;
}
