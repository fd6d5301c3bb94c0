#include "residents/import/PersonImportWrite.h"

#include "foundation/core/DatabaseWork.h"

#include "foundation/core/ComErrorMessage.h"
#include "foundation/core/ZTSQLTrans.h"
#include "outside/database/PersonTable.h"
#include "platform/db/Recordset.h"
#include "residents/import/ImportText.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace personimport {
namespace {

db::RecordsetPtr Query(db::ConnectionPtr& connection, const QString& sql) {
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(sql, connection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
    return rs;
}

// nID by the key of the text column of every row of the query.
QHash<QString, long> IdsByName(db::ConnectionPtr& connection, const QString& sql,
                               const char* column) {
    QHash<QString, long> ids;
    db::RecordsetPtr rs = Query(connection, sql);
    for (; !rs->adoEOF; rs->MoveNext()) {
        const db::Variant name = rs->GetCollect(column);
        const QString key = NameKey(name.IsNull() ? QString() : name.ToString());
        if (!ids.contains(key))
            ids.insert(key, rs->GetCollect("nID").ToInt32());
    }
    rs->Close();
    return ids;
}

bool IsAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

QString RowMessage(int row, const QString& text) {
    return QStringLiteral("第%1行：%2").arg(row).arg(text);
}

} // namespace

long RootDepartmentID(db::ConnectionPtr& connection) {
    try {
        db::RecordsetPtr rs =
            Query(connection, QStringLiteral("SELECT * FROM Department WHERE sGrade = ''"));
        const long id = rs->adoEOF ? -1 : rs->GetCollect("nID").ToInt32();
        rs->Close();
        return id;
    } catch (const db::ComError& e) {
        FatalComError(e);
    }
}

QStringList MissingDepartments(db::ConnectionPtr& connection, const QVector<PersonRow>& rows) {
    QSet<QString> known;
    try {
        db::RecordsetPtr rs =
            Query(connection, QStringLiteral("SELECT * FROM Department WHERE sGrade <> ''"));
        for (; !rs->adoEOF; rs->MoveNext()) {
            const db::Variant name = rs->GetCollect("sName");
            known.insert(NameKey(name.IsNull() ? QString() : name.ToString()));
        }
        rs->Close();
    } catch (const db::ComError& e) {
        FatalComError(e);
    }
    QStringList missing;
    for (const PersonRow& row : rows) {
        const QString name = row.depart.trimmed();
        const QString key = NameKey(name);
        if (name.isEmpty() || known.contains(key))
            continue;
        known.insert(key);
        missing << name;
    }
    return missing;
}

short SexOf(const QString& text) {
    if (text == QStringLiteral("男"))
        return 0;
    if (text == QStringLiteral("女"))
        return 1;
    return -1;
}

bool WritePersons(db::ConnectionPtr& connection, const QVector<PersonRow>& rows, QString& refusal) {
    refusal.clear();
    const std::optional<QString> result = OrFatalOn(connection, [&]() -> std::optional<QString> {
        CZTSQLTrans trans(connection, true);
        const long root = RootDepartmentID(connection);
        if (root < 1)
            return QStringLiteral("套账数据中没有根部门，无法导入人员。");
        // Read once inside the transaction, which holds the data set's write lock: the
        // departments, jobs and codes cannot change under it but through this import.
        const QHash<QString, long> departs =
            IdsByName(connection, QStringLiteral("SELECT nID, sName FROM Department"), "sName");
        const QHash<QString, long> jobs =
            IdsByName(connection, QStringLiteral("SELECT nID, sName FROM Job"), "sName");
        QSet<QString> codes;
        bool asciiCodes = true; // every code stored is of ASCII characters only
        {
            db::RecordsetPtr rs = Query(connection, QStringLiteral("SELECT sCode FROM Person"));
            for (; !rs->adoEOF; rs->MoveNext()) {
                const db::Variant code = rs->GetCollect("sCode");
                if (code.IsNull())
                    continue;
                const QString text = code.ToString();
                asciiCodes = asciiCodes && IsAscii(text);
                codes.insert(NameKey(text));
            }
            rs->Close();
        }

        CPersonTable table(connection);
        table.EnableCtnTrans(0);
        for (int i = 0; i < rows.size(); ++i) {
            const PersonRow& row = rows[i];
            const int k = i + 1;
            long departID = root;
            const QString depart = row.depart.trimmed();
            if (!depart.isEmpty()) {
                const auto it = departs.constFind(NameKey(depart));
                if (it == departs.constEnd())
                    return RowMessage(k,
                                      QStringLiteral("套账数据中不存在如下部门“%1”。").arg(depart));
                departID = *it;
            }
            long jobID = -1;
            const QString job = row.job.trimmed();
            if (!job.isEmpty()) {
                const auto it = jobs.constFind(NameKey(job));
                if (it == jobs.constEnd())
                    return RowMessage(k, QStringLiteral("套账数据中不存在如下职位“%1”。").arg(job));
                jobID = *it;
            }
            if (row.code.isEmpty())
                return RowMessage(k, QStringLiteral("代码不能为空。"));
            if (codes.contains(NameKey(row.code)))
                return RowMessage(
                    k, QStringLiteral("套账的人员数据中已存在如下代码“%1”，该代码不能重复使用。")
                           .arg(row.code));
            if (row.name.isEmpty())
                return RowMessage(k, QStringLiteral("姓名不能为空。"));
            // The department and the job were found above, and the code among none of the
            // codes the data set holds: the table need not ask again. Where a code is not of
            // ASCII characters only, a data set whose texts fold more than A-Z could take two
            // codes for one that the check above keeps apart, so the table asks itself.
            const bool asciiCode = IsAscii(row.code);
            table.TrustCallerRowChecks(asciiCodes && asciiCode);
            long id = -1;
            if (!table.Add(id, row.code, row.name, SexOf(row.sex), departID, jobID, row.tel,
                           row.ident, row.native, row.remark)) {
                QString error = table.GetError();
                if (!error.endsWith(QStringLiteral("。")))
                    error += QStringLiteral("。");
                return RowMessage(k, error);
            }
            asciiCodes = asciiCodes && asciiCode;
            codes.insert(NameKey(row.code));
        }
        trans.Commit();
        return QString();
    });
    if (!result)
        return false;
    refusal = *result;
    return refusal.isEmpty();
}

} // namespace personimport
