// hostiva-upgrade FILE: upgrades one data-set file to the current data version with the
// templates in Templet/ beside this program, the way the upgrade dialog does, without a window.
// The backup FILE.bak is made first; --yes allows replacing an existing backup.
#include "platform/MessageBox.h"
#include "upgrade/DataVersionText.h"
#include "upgrade/UpGradeDlg_DD.h"
#include "upgrade/VersionSteps.h"
#include "upgrade/WorkConnection.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: hostiva-upgrade [--yes] FILE\n"
                 "Upgrades the data-set FILE to data version %d; FILE.bak keeps the "
                 "original.\n  --yes  replace an existing FILE.bak\n",
                 CUpGradeDlg_DD::kCurrentVersion);
    return 2;
}

// The version the file says it has, or -1 with a message.
int ReadVersion(const QString& path) {
    try {
        const db::ConnectionPtr connection = db::CreateConnection();
        migrava::OpenDataSet(connection, path);
        const db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(QStringLiteral("SELECT * FROM System WHERE sKey = 'DataVer'"), connection,
                 db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        const db::Variant value = rs->adoEOF ? db::Variant::Null() : rs->GetCollect("sValue");
        rs->Close();
        connection->Close();
        if (!value.IsNull())
            return static_cast<int>(migrava::LeadingInteger(value.ToString()));
        std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("无法查找数据文件的版本号。")));
    } catch (const db::ComError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(migrava::DatabaseErrorText(e)));
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    // No window is shown: messages go to the terminal.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool yes = false;
    QString file;
    for (int i = 1; i < argc; ++i) {
        QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--yes"))
            yes = true;
        else if (arg.startsWith(QLatin1String("-")) || !file.isEmpty())
            return Usage();
        else
            file = arg;
    }
    if (file.isEmpty())
        return Usage();
    file = QFileInfo(file).absoluteFilePath();

    platform::SetMessagePresenter([yes](const platform::MessageRequest& r) {
        bool question = r.buttons != platform::MsgButtons::Ok;
        std::fprintf(stderr, "%s%s\n", qPrintable(r.text),
                     question ? (yes ? " -> 是" : " -> 否 (--yes 以覆盖)") : "");
        if (!question)
            return platform::IDOK;
        return yes ? platform::IDYES : platform::IDNO;
    });

    if (!QFileInfo::exists(file)) {
        std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("文件 “%1” 不存在。").arg(file)));
        return 1;
    }
    int version = ReadVersion(file);
    if (version < 0)
        return 1;
    if (version == CUpGradeDlg_DD::kCurrentVersion) {
        std::fprintf(stderr, "%s: data version %d is current\n", qPrintable(file), version);
        return 0;
    }
    if (!migrava::StepFrom(version)) {
        std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("数据文件版本异常。")));
        return 1;
    }

    CUpGradeDlg_DD dlg;
    dlg.m_strDataFile = file;
    dlg.m_nDataVer = version;
    dlg.OnInitDialog();
    dlg.OnButtonUpgrade();
    return dlg.IsDone() && dlg.m_nDataVer == CUpGradeDlg_DD::kCurrentVersion ? 0 : 1;
}
