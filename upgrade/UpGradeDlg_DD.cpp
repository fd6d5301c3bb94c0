#include "upgrade/UpGradeDlg_DD.h"

#include "platform/AppPath.h"
#include "platform/DialogUnits.h"
#include "platform/MessageBox.h"
#include "platform/WallClock.h"
#include "upgrade/UpgradeFiles.h"
#include "upgrade/VersionSteps.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

CUpGradeDlg_DD::CUpGradeDlg_DD(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("升级数据"));
    setModal(true);
    setFont(QApplication::font());
    const platform::DialogBaseUnits units = platform::BaseUnitsOf(font());
    auto place = [&](QWidget* w, int x, int y, int cx, int cy) {
        w->setGeometry(platform::DluRect(x, y, cx, cy, units));
    };
    setFixedSize(platform::DluRect(0, 0, 262, 140, units).size());

    // OK and Cancel stay in the template for Enter and Esc; only "开始" is ever visible.
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    place(ok, 7, 119, 50, 14);
    ok->setEnabled(false);
    ok->hide();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    place(cancel, 205, 119, 50, 14);
    cancel->hide();
    connect(cancel, &QPushButton::clicked, this, &CUpGradeDlg_DD::reject);

    place(new QGroupBox(QStringLiteral("备份原数据文件到以下位置"), this), 7, 7, 248, 55);
    place(new QGroupBox(QStringLiteral("升级过程"), this), 7, 72, 248, 61);

    m_backupEdit = new QLineEdit(this);
    m_backupEdit->setObjectName(QStringLiteral("backupFile"));
    m_backupEdit->setReadOnly(true);
    place(m_backupEdit, 15, 29, 232, 14);

    m_ctrlProgress = new QProgressBar(this);
    m_ctrlProgress->setObjectName(QStringLiteral("progress"));
    m_ctrlProgress->setTextVisible(false);
    m_ctrlProgress->setRange(0, 99);
    m_ctrlProgress->setValue(0);
    place(m_ctrlProgress, 15, 90, 232, 14);

    m_button = new QPushButton(QStringLiteral("开始"), this);
    m_button->setObjectName(QStringLiteral("upgradeButton"));
    m_button->setAutoDefault(false);
    place(m_button, 106, 111, 50, 14);
    connect(m_button, &QPushButton::clicked, this, &CUpGradeDlg_DD::OnButtonUpgrade);

    m_ids.Bind(1, ok);
    m_ids.Bind(2, cancel);
    m_ids.Bind(IDC_BUTTON_UPGRADE, m_button);
    m_ids.Bind(IDC_PROGRESS, m_ctrlProgress);
    m_ids.Bind(IDC_EDIT_BACKUP, m_backupEdit);

    // The host's own folder, as it is: Linux file names keep their case.
    m_strProgramDir = platform::ProgramFolder();
}

CUpGradeDlg_DD::~CUpGradeDlg_DD() = default;

int CUpGradeDlg_DD::DoModal() {
    OnInitDialog();
    exec();
    return platform::IDCANCEL;
}

bool CUpGradeDlg_DD::OnInitDialog() {
    // Creating the data layer's objects cannot fail as COM's creation could.
    m_pSrcConn = db::CreateConnection();
    m_pDestConn = db::CreateConnection();
    m_pSrcRs = db::CreateRecordset();
    m_pDestRs = db::CreateRecordset();
    int slash = m_strDataFile.lastIndexOf('/');
    m_strFileName = slash < 0 ? m_strDataFile : m_strDataFile.mid(slash + 1);
    m_strWorkDir = m_strProgramDir + QStringLiteral("Templet/");
    m_strBackupFile = m_strDataFile + QStringLiteral(".bak");
    m_backupEdit->setText(m_strBackupFile);
    m_button->setFocus();
    return true;
}

QString CUpGradeDlg_DD::WorkCopyPath() const {
    return m_strWorkDir + m_strWorkName + QStringLiteral(".src");
}

QString CUpGradeDlg_DD::TemplateCopyPath() const {
    return m_strWorkDir + m_strWorkName + QStringLiteral(".dest");
}

void CUpGradeDlg_DD::OnButtonUpgrade() {
    if (m_bDone) {
        QDialog::reject();
        return;
    }
    m_button->setEnabled(false);
    if (m_bRunning)
        return;
    m_strWorkName = m_workClaim.Claim(m_strWorkDir, m_strFileName, platform::WallClockNow());
    m_bRunning = true;
    const int startVersion = m_nDataVer;
    const QString workCopy = WorkCopyPath();

    bool ok = false;
    if (m_lock.Take(m_strDataFile) &&
        migrava::BackupFile(m_strDataFile, m_strBackupFile, &m_lock) &&
        migrava::CopyWorkFile(m_strDataFile, workCopy, &m_lock)) {
        m_ctrlProgress->setRange(0, 99);
        ok = true;
        while (ok && migrava::StepFrom(m_nDataVer)) {
            int (CUpGradeDlg_DD::*step)(int, int) = nullptr;
            switch (m_nDataVer) {
            case 100:
                step = &CUpGradeDlg_DD::UpGrade_100_To_200;
                break;
            case 200:
                step = &CUpGradeDlg_DD::UpGrade_200_To_300;
                break;
            case 300:
                step = &CUpGradeDlg_DD::UpGrade_300_To_400;
                break;
            case 400:
                step = &CUpGradeDlg_DD::UpGrade_400_To_500;
                break;
            default:
                step = &CUpGradeDlg_DD::UpGrade_500_To_510;
                break;
            }
            ok = (this->*step)(0, 99) != 0;
            if (ok)
                m_nDataVer = migrava::StepFrom(m_nDataVer)->to;
        }
        ok = ok && PutResultInPlace(workCopy, m_nDataVer != startVersion);
    }
    // A run that did not put its result in place leaves the file at its start version.
    if (!ok)
        m_nDataVer = startVersion;
    m_lock.Release();
    m_workClaim.Release();
    m_button->setEnabled(true);
    m_bRunning = false;
}

bool CUpGradeDlg_DD::PutResultInPlace(const QString& workCopy, bool changed) {
    // The upgraded content goes into the data set in one transaction of its own, under the
    // lock the run has held since it first read it: the data set is at every moment either the
    // original or the finished upgrade, and no program can have written to it meanwhile. A
    // file the run could not lock (one this user cannot write) is refused here.
    if (!migrava::CheckRemovable(m_strDataFile)) {
        migrava::RemoveFile(workCopy);
        return false;
    }
    bool placed = true;
    if (m_lock.IsHeld()) {
        // A work copy that no step changed holds the data set as it is: nothing to write.
        if (changed) {
            const migrava::FileError failure = m_lock.WriteBack(workCopy);
            placed = !failure;
            if (!placed)
                platform::MessageBox(
                    this,
                    QStringLiteral("复制临时文件失败。\r\n\r\n%1\r\n\r\n数据集文件 “%2” "
                                   "保持原样，未被改动。")
                        .arg(migrava::CauseText(failure), m_strDataFile),
                    QString(), platform::MsgIcon::Stop);
        }
    } else {
        placed = migrava::CopyTempFile(workCopy, m_strDataFile, false);
    }
    migrava::RemoveFile(workCopy);
    if (!placed)
        return false;
    m_bDone = true;
    platform::MessageBox(this, QStringLiteral("数据升级成功。"), QString(),
                         platform::MsgIcon::Information);
    m_button->setText(QStringLiteral("关闭"));
    return true;
}

void CUpGradeDlg_DD::Go(int position) {
    m_ctrlProgress->setValue(qBound(0, position, 99));
    // Fifty rounds of the message pump a second keep the windows responsive; pumping at every
    // tenth row would cost more than the copy itself.
    if (m_pumpClock.isValid() && m_pumpClock.elapsed() < 20)
        return;
    m_pumpClock.start();
    QCoreApplication::processEvents();
}

void CUpGradeDlg_DD::reject() {
    // A run cannot be interrupted halfway; closing waits until it has ended.
    if (m_bRunning)
        return;
    QDialog::reject();
}

void CUpGradeDlg_DD::closeEvent(QCloseEvent* event) {
    if (m_bRunning) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

int CUpGradeDlg_DD::UpGrade_100_To_200(int low, int high) {
    return RunStep(100, low, high);
}
int CUpGradeDlg_DD::UpGrade_200_To_300(int low, int high) {
    return RunStep(200, low, high);
}
int CUpGradeDlg_DD::UpGrade_300_To_400(int low, int high) {
    return RunStep(300, low, high);
}
int CUpGradeDlg_DD::UpGrade_400_To_500(int low, int high) {
    return RunStep(400, low, high);
}
int CUpGradeDlg_DD::UpGrade_500_To_510(int low, int high) {
    return RunStep(500, low, high);
}

int CUpGradeDlg_DD::RunStep(int fromVersion, int low, int high) {
    return RunStep(*migrava::StepFrom(fromVersion), low, high);
}
