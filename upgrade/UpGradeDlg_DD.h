#pragma once
// The upgrade dialog: backs a data-set file up beside itself, carries a work copy through the
// version steps into the current data version and puts the result in the data set's place.
#include "platform/ControlIds.h"
#include "platform/db/Db.h"
#include "upgrade/DataSetLock.h"
#include "upgrade/WorkFiles.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QString>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace migrava {
class StepProgress;
struct TableCopyPlan;
struct VersionStep;
} // namespace migrava

class CUpGradeDlg_DD : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 29000;
    static constexpr int IDC_BUTTON_UPGRADE = 29000;
    static constexpr int IDC_PROGRESS = 29001;
    static constexpr int IDC_EDIT_BACKUP = 29002;
    static constexpr int kCurrentVersion = 510;

    explicit CUpGradeDlg_DD(QWidget* parent = nullptr);
    ~CUpGradeDlg_DD() override;

    // Runs the dialog modally; it always ends as a cancel (IDCANCEL).
    int DoModal();

    // What DoModal runs before the dialog shows; hosts that drive the dialog themselves call
    // it once after setting the file and the version.
    bool OnInitDialog();
    // The click of the upgrade button: one whole run.
    void OnButtonUpgrade();

    int UpGrade_100_To_200(int low, int high);
    int UpGrade_200_To_300(int low, int high);

    QWidget* GetDlgItem(int id) const { return m_ids.Get(id); }
    bool IsDone() const { return m_bDone; }
    bool IsRunning() const { return m_bRunning; }
    const QString& WorkName() const { return m_strWorkName; }
    const QString& WorkDir() const { return m_strWorkDir; }

    QString m_strDataFile;
    int m_nDataVer = 0;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int UpGrade_300_To_400(int low, int high);
    int UpGrade_400_To_500(int low, int high);
    int UpGrade_500_To_510(int low, int high);
    int RunStep(int fromVersion, int low, int high);
    int RunStep(const migrava::VersionStep& step, int low, int high);
    bool PutResultInPlace(const QString& workCopy, bool changed);
    [[noreturn]] void EndStep(const QString& message);
    QString StepErrorText(const db::ComError& error, const migrava::VersionStep& step) const;
    void CloseConnections();

    void CopyTableData(migrava::StepProgress& progress, const migrava::TableCopyPlan& plan);
    void GrantChargeRights();
    int GetSrcRecordCount(const QString& table, const QString& condition);
    bool TestSrcDbVer(int expected);
    void Go(int position);

    QString WorkCopyPath() const;
    QString TemplateCopyPath() const;

    bool m_bDone = false;
    QProgressBar* m_ctrlProgress = nullptr;
    QString m_strBackupFile;
    QString m_strProgramDir;
    QString m_strWorkDir;
    QString m_strFileName;
    QString m_strWorkName;
    bool m_bRunning = false;
    db::ConnectionPtr m_pSrcConn;
    db::ConnectionPtr m_pDestConn;
    db::RecordsetPtr m_pSrcRs;
    db::RecordsetPtr m_pDestRs;

    QPushButton* m_button = nullptr;
    QLineEdit* m_backupEdit = nullptr;
    platform::ControlIds m_ids;
    QElapsedTimer m_pumpClock;
    // Held from the first read of the data set to the put-in-place, and for the run's work
    // files while the run lives.
    migrava::DataSetLock m_lock;
    migrava::WorkFileClaim m_workClaim;
};
