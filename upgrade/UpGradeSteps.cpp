// The version steps of the upgrade dialog: one procedure for all five, driven by the step
// table, and the table copy, row count and version test it is built from.
#include "upgrade/UpGradeDlg_DD.h"

#include "platform/FileNames.h"
#include "platform/MessageBox.h"
#include "platform/db/SqliteErrors.h"
#include "upgrade/DataVersionText.h"
#include "upgrade/StepProgress.h"
#include "upgrade/TableCopy.h"
#include "upgrade/UpgradeFiles.h"
#include "upgrade/VersionSteps.h"
#include "upgrade/WorkConnection.h"

#include <QProgressBar>
#include <sqlite3.h>

namespace {

void Stop(const QString& text) {
    platform::MessageBox(nullptr, text, QString(), platform::MsgIcon::Stop);
}

// A step that cannot go on ends the process; it is only thrown past the code that cleans up.
struct StepAbort {
    QString message; // empty: already shown
};

// The file passes SQLite's quick check; read only.
bool IsSound(const QString& path) {
    sqlite3* db = nullptr;
    bool sound = false;
    if (sqlite3_open_v2(platform::FileNameToSystem(path).constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sound = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW &&
                qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") == 0;
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return sound;
}

void OpenRs(const db::RecordsetPtr& rs, const db::ConnectionPtr& connection, const QString& sql) {
    rs->Open(sql, connection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
}

} // namespace

int CUpGradeDlg_DD::RunStep(const migrava::VersionStep& step, int low, int high) {
    const QString work = WorkCopyPath();
    const QString dest = TemplateCopyPath();
    if (!migrava::CopyWorkFile(m_strWorkDir + step.templateName, dest))
        return 0;
    try {
        try {
            migrava::OpenDataSet(m_pSrcConn, work);
            migrava::OpenDataSet(m_pDestConn, dest);
            // The finished template copy is moved to another name: what it commits must be
            // in the file itself, not in a journal beside it under its old name. Like every
            // work file it need not wait for the disk.
            m_pDestConn->Execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
            m_pDestConn->Execute(QStringLiteral("PRAGMA synchronous=OFF"));
            migrava::StepProgress progress(low, high, [this](int p) { Go(p); });
            if (!TestSrcDbVer(step.from))
                throw StepAbort{};
            long long total = 0;
            for (const migrava::TableCopyPlan& plan : step.tables)
                total += GetSrcRecordCount(plan.table, plan.filter);
            progress.SetTotal(total);

            migrava::AttachWorkCopy(m_pDestConn, work);
            m_pDestConn->BeginTrans();
            for (const QString& table : migrava::TablesEmptiedInTemplate())
                m_pDestConn->Execute(QStringLiteral("DELETE FROM [%1]").arg(table));
            for (const migrava::TableCopyPlan& plan : step.tables)
                CopyTableData(progress, plan);
            if (step.grantsChargeRights)
                GrantChargeRights();
            m_pDestConn->CommitTrans();
            migrava::DetachWorkCopy(m_pDestConn);
            progress.Finish();
        } catch (const db::ComError& e) {
            CloseConnections();
            throw StepAbort{StepErrorText(e, step)};
        } catch (const migrava::ColumnSetMismatch&) {
            throw StepAbort{QStringLiteral("异常错误。")};
        }
    } catch (const StepAbort& abort) {
        EndStep(abort.message);
    }
    CloseConnections();
    if (!migrava::RemoveFile(work))
        return 0;
    return migrava::RenameFile(dest, work) ? 1 : 0;
}

QString CUpGradeDlg_DD::StepErrorText(const db::ComError& error,
                                      const migrava::VersionStep& step) const {
    // The work copy carries the data set's content: what is wrong with it is wrong with the
    // data set, which is the name the user knows. The template copy is read by the same
    // connection as the work copy attached to it, so a damage it reports is the data set's
    // unless the template copy itself is damaged.
    const QString work = WorkCopyPath();
    const QString dest = TemplateCopyPath();
    QString description = error.Description();
    if (description == db::DamagedText(work))
        description = db::DamagedText(m_strDataFile);
    else if (description == db::NotADatabaseText(work))
        description = db::NotADatabaseText(m_strDataFile);
    else if (description == db::DamagedText(dest))
        description =
            db::DamagedText(IsSound(dest) ? m_strDataFile : m_strWorkDir + step.templateName);
    return migrava::DatabaseErrorText(db::ComError(error.Error(), description, error.Source()));
}

void CUpGradeDlg_DD::CloseConnections() {
    // A recordset left open by a failed operation goes first.
    for (const db::RecordsetPtr& rs : {m_pSrcRs, m_pDestRs})
        if (rs && rs->GetState() == db::adStateOpen)
            rs->Close();
    if (m_pSrcConn)
        m_pSrcConn->Close();
    if (m_pDestConn)
        m_pDestConn->Close();
}

void CUpGradeDlg_DD::EndStep(const QString& message) {
    if (!message.isEmpty())
        Stop(message);
    // Nothing of this run may stay behind: the data set and its backup were never touched.
    CloseConnections();
    migrava::RemoveFile(WorkCopyPath());
    migrava::RemoveFile(TemplateCopyPath());
    m_lock.Release();
    m_workClaim.Release();
    std::exit(1);
}

void CUpGradeDlg_DD::CopyTableData(migrava::StepProgress& progress,
                                   const migrava::TableCopyPlan& plan) {
    migrava::CopyTable(m_pSrcConn, m_pDestConn, m_pSrcRs, m_pDestRs, plan, progress);
}

void CUpGradeDlg_DD::GrantChargeRights() {
    // A data set whose operator 1 holds a right already keeps that one row.
    OpenRs(m_pDestRs, m_pDestConn, QStringLiteral("SELECT * FROM Purview WHERE nOpID = 1"));
    bool held[2] = {false, false};
    for (; !m_pDestRs->adoEOF; m_pDestRs->MoveNext()) {
        const db::Variant type = m_pDestRs->GetCollect("nType");
        if (!type.IsNull() && (type.ToInt32() == 11 || type.ToInt32() == 12))
            held[type.ToInt32() - 11] = true;
    }
    for (int right : {11, 12}) {
        if (held[right - 11])
            continue;
        m_pDestRs->AddNew();
        m_pDestRs->PutCollect("nOpID", db::Variant(std::int32_t(1)));
        m_pDestRs->PutCollect("nType", db::Variant(std::int32_t(right)));
        m_pDestRs->Update();
    }
    m_pDestRs->Close();
}

int CUpGradeDlg_DD::GetSrcRecordCount(const QString& table, const QString& condition) {
    // The count the snapshot of "SELECT * FROM …" would hold, without reading every row.
    QString sql = QStringLiteral("SELECT COUNT(*) AS nCount FROM %1").arg(table);
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    OpenRs(m_pSrcRs, m_pSrcConn, sql);
    const int count = m_pSrcRs->GetCollect("nCount").ToInt32();
    m_pSrcRs->Close();
    return count;
}

bool CUpGradeDlg_DD::TestSrcDbVer(int expected) {
    OpenRs(m_pSrcRs, m_pSrcConn, QStringLiteral("SELECT * FROM System WHERE sKey = 'DataVer'"));
    if (m_pSrcRs->adoEOF) {
        m_pSrcRs->Close();
        Stop(QStringLiteral("无法查找数据文件的版本号。"));
        return false;
    }
    const db::Variant value = m_pSrcRs->GetCollect("sValue");
    m_pSrcRs->Close();
    if (value.IsNull())
        throw db::ComError(db::DISP_E_TYPEMISMATCH);
    if (!migrava::IsDataVersion(value, expected)) {
        Stop(QStringLiteral("数据文件版本异常。"));
        return false;
    }
    return true;
}
