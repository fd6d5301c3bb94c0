// The version steps of the upgrade dialog: one procedure for all five, driven by the step
// table, and the table copy, row count and version test it is built from.
#include "upgrade/UpGradeDlg_DD.h"

#include "platform/MessageBox.h"
#include "upgrade/DataVersionText.h"
#include "upgrade/StepProgress.h"
#include "upgrade/UpgradeFiles.h"
#include "upgrade/UpgradePassword.h"
#include "upgrade/VersionSteps.h"

#include <QProgressBar>

namespace {

void Stop(const QString& text) {
    platform::MessageBox(nullptr, text, QString(), platform::MsgIcon::Stop);
}

// A step that cannot go on ends the process; it is only thrown past the code that cleans up.
struct StepAbort {
    QString message; // empty: already shown
};

} // namespace

int CUpGradeDlg_DD::RunStep(const migrava::VersionStep& step, int low, int high) {
    const QString work = WorkCopyPath();
    const QString dest = TemplateCopyPath();
    if (!migrava::CopyTempFile(m_strWorkDir + step.templateName, dest, true))
        return 0;
    try {
        try {
            const QString password = migrava::DatabasePassword();
            m_pSrcConn.Open(work, password);
            m_pDestConn.Open(dest, password);
            migrava::StepProgress progress(low, high, [this](int p) { Go(p); });
            if (!TestSrcDbVer(step.from))
                throw StepAbort{};
            long long total = 0;
            for (const migrava::TableCopyPlan& plan : step.tables)
                total += GetSrcRecordCount(plan.table, plan.countFilter);
            progress.SetTotal(total);

            m_pDestConn.BeginTrans();
            for (const QString& table : migrava::TablesEmptiedInTemplate())
                m_pDestConn.Execute(QStringLiteral("DELETE FROM [%1]").arg(table));
            for (const migrava::TableCopyPlan& plan : step.tables)
                CopyTableData(progress, plan);
            if (step.grantsChargeRights)
                GrantChargeRights();
            m_pDestConn.CommitTrans();
            progress.Finish();
            m_pSrcConn.Close();
            m_pDestConn.Close();
        } catch (const migrava::DbError& e) {
            throw StepAbort{e.Message()};
        } catch (const migrava::ColumnSetMismatch&) {
            throw StepAbort{QStringLiteral("异常错误。")};
        }
    } catch (const StepAbort& abort) {
        EndStep(abort.message);
    }
    if (!migrava::RemoveFile(work))
        return 0;
    return migrava::RenameFile(dest, work) ? 1 : 0;
}

void CUpGradeDlg_DD::EndStep(const QString& message) {
    if (!message.isEmpty())
        Stop(message);
    // Nothing of this run may stay behind: the data set and its backup were never touched.
    try {
        m_pSrcConn.Close();
    } catch (const migrava::DbError&) {
    }
    try {
        m_pDestConn.Close();
    } catch (const migrava::DbError&) {
    }
    migrava::RemoveFile(WorkCopyPath());
    migrava::RemoveFile(TemplateCopyPath());
    std::exit(1);
}

void CUpGradeDlg_DD::CopyTableData(migrava::StepProgress& progress,
                                   const migrava::TableCopyPlan& plan) {
    m_pSrcConn.CopyRowsTo(m_pDestConn, plan.table, plan.query, plan.columns,
                          [&progress] { progress.RowDone(); });
}

void CUpGradeDlg_DD::GrantChargeRights() {
    // A data set whose operator 1 holds a right already keeps that one row.
    for (int right : {11, 12}) {
        const QString where = QStringLiteral("nOpID = 1 AND nType = %1").arg(right);
        if (m_pDestConn.Count(QStringLiteral("SELECT * FROM Purview WHERE ") + where) == 0)
            m_pDestConn.Execute(
                QStringLiteral("INSERT INTO Purview (nOpID, nType) VALUES (1, %1)").arg(right));
    }
}

int CUpGradeDlg_DD::GetSrcRecordCount(const QString& table, const QString& condition) {
    QString sql = condition.isEmpty()
                      ? QStringLiteral("SELECT * FROM %1").arg(table)
                      : QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, condition);
    return static_cast<int>(m_pSrcConn.Count(sql));
}

bool CUpGradeDlg_DD::TestSrcDbVer(int expected) {
    QString value;
    if (!m_pSrcConn.FirstText(QStringLiteral("SELECT sValue FROM System WHERE sKey = 'DataVer'"),
                              &value)) {
        Stop(QStringLiteral("无法查找数据文件的版本号。"));
        return false;
    }
    if (!migrava::IsDataVersionText(value, expected)) {
        Stop(QStringLiteral("数据文件版本异常。"));
        return false;
    }
    return true;
}
