/*
 * Maintains the variables of charging templates and keeps their expressions resolvable. Add and
 * Edit meet in Write, which checks the name, the expression's references and the single final
 * result before it stores the row. References are held as plain names inside the expression text,
 * so ReferencesOf parses them out whenever a rename, a deletion or a new expression could break
 * them. The two derived classes only supply the tables and the system variables.
 */
#include "outside/database/MeterCFDetTable.h"

#include <QHash>
#include <QSet>

namespace {

const QString kName = QStringLiteral("变量名称");
const QString kExpress = QStringLiteral("计算表达式");

// Names found in one expression, in order and with repeats. Once balanced is false the lists may
// be incomplete.
struct References {
    QStringList variables; // [name]
    QStringList system;    // <name>
    bool balanced = true;
};

// Collects the bracketed names and ignores the rest of the text: "[a]*<b>+2" gives a as a variable
// and b as a system variable. Operators and numbers are not checked.
References ReferencesOf(const QString& expression) {
    References refs;
    for (int i = 0; i < expression.size(); ++i) {
        const QChar c = expression[i];
        // Closing signs of proper pairs are skipped below, so one met here has no opening sign.
        if (c == QLatin1Char(']') || c == QLatin1Char('>')) {
            refs.balanced = false;
            return refs;
        }
        if (c != QLatin1Char('[') && c != QLatin1Char('<'))
            continue;
        const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('>');
        const int end = expression.indexOf(close, i + 1);
        const QString name = end < 0 ? QString() : expression.mid(i + 1, end - i - 1);
        // An opening sign inside the name means the earlier one was not closed: "[a+[b]" yields
        // the name "a+[b" and counts as unbalanced.
        if (end < 0 || name.contains(QLatin1Char('[')) || name.contains(QLatin1Char('<'))) {
            refs.balanced = false;
            return refs;
        }
        (c == QLatin1Char('[') ? refs.variables : refs.system).append(name);
        // Jumps to the closing sign so that the loop goes on behind it; otherwise that sign would
        // be taken for a stray one.
        i = end;
    }
    return refs;
}

} // namespace

// The table names are kept as pointers, not copied, so they must outlive the object; the derived
// classes pass string literals.
CMeterCFDetTable::CMeterCFDetTable(db::ConnectionPtr& connection, const char* detTable,
                                   const char* cfTable, QStringList systemVariables)
    : CBaseTable(connection), m_detTable(detTable), m_cfTable(cfTable),
      m_systemVariables(std::move(systemVariables)) {}

CMeterRoomCFDetTable::CMeterRoomCFDetTable(db::ConnectionPtr& connection)
    : CMeterCFDetTable(connection, "MeterRoomCFDet", "MeterRoomCF",
                       {QStringLiteral("当月走表量"), QStringLiteral("当月房间入住总量")}) {}

CMeterPersonCFDetTable::CMeterPersonCFDetTable(db::ConnectionPtr& connection)
    : CMeterCFDetTable(connection, "MeterPersonCFDet", "MeterPersonCF", {}) {}

int CMeterCFDetTable::Add(long& nID, long nCFID, QString sName, QString sExpress, bool bTarget) {
    return Write(nID, true, nCFID, std::move(sName), std::move(sExpress), bTarget);
}

// The template cannot be changed by an edit: the -1 is replaced in Write by the nCFID of the
// stored row.
int CMeterCFDetTable::Edit(long& nID, QString sName, QString sExpress, bool bTarget) {
    return Write(nID, false, -1, std::move(sName), std::move(sExpress), bTarget);
}

int CMeterCFDetTable::Write(long& nID, bool adding, long nCFID, QString sName, QString sExpress,
                            bool bTarget) {
    WriteScope scope(*this);
    if (!RequireText(1, kName, sName))
        return 0;
    // These signs delimit references, so a name holding one could not be read back from an
    // expression correctly.
    for (const QChar c : {u'[', u']', u'<', u'>'})
        if (sName.contains(c))
            return Refuse(1, QStringLiteral("变量名称中不能含有 [ ] < > 符号。"));
    if (!RequireText(2, kExpress, sExpress))
        return 0;
    db::RecordsetPtr rs = OpenTarget(m_detTable, adding, nID, QStringLiteral("变量"));
    if (!rs)
        return 0;
    QString oldName;
    if (adding) {
        if (!RequireRow(4, QStringLiteral("计费模板"), m_cfTable, nCFID))
            return 0;
    } else {
        // Read before any column is put, because the rename check needs the name as it is still
        // stored.
        nCFID = GetID(rs, "nCFID");
        oldName = rs->GetCollect("sName").ToString();
    }
    const long self = adding ? -1 : nID;
    const QString inTemplate = QStringLiteral("nCFID=%1").arg(nCFID);
    // The reference check comes last and relies on a name that is unique within the template,
    // since it looks variables up by name.
    if (!CheckWidth(1, kName, rs, "sName", sName) ||
        !CheckWidth(2, kExpress, rs, "sExpress", sExpress) ||
        !CheckUnique(1, QStringLiteral("本模板的变量名称"), m_detTable, "sName", sName, self,
                     inTemplate) ||
        (!adding && !CheckRename(nID, nCFID, oldName, sName)) ||
        !CheckReferences(self, nCFID, sName, sExpress))
        return 0;
    // The row itself is left out, so saving the present final result again is allowed. To move the
    // flag to another variable, it must first be cleared on the old one.
    if (bTarget) {
        db::RecordsetPtr other = Query(QStringLiteral("SELECT sName FROM %1 WHERE %2 AND nID<>%3 "
                                                      "AND bTarget<>0")
                                           .arg(QLatin1String(m_detTable), inTemplate)
                                           .arg(self));
        const bool taken = !other->adoEOF;
        const QString name = taken ? other->GetCollect("sName").ToString() : QString();
        other->Close();
        if (taken)
            return Refuse(3, QStringLiteral("变量“%1”已是该计费模板的最终计算结果，一个计费模板"
                                            "只能设置一个最终计算结果。")
                                 .arg(name));
    }
    if (adding)
        rs->PutCollect("nCFID", db::Variant(nCFID));
    PutText(rs, "sName", sName);
    PutText(rs, "sExpress", sExpress);
    rs->PutCollect("bTarget", db::Variant(bTarget));
    Store(rs, adding, nID);
    scope.Commit();
    return 1;
}

int CMeterCFDetTable::Delete(long nID) {
    WriteScope scope(*this);
    db::RecordsetPtr rs = Record(m_detTable, nID);
    if (rs->adoEOF) {
        rs->Close();
        return Refuse(0, QStringLiteral("要删除的变量不存在，可能已被删除。"));
    }
    const long nCFID = GetID(rs, "nCFID");
    const QString name = rs->GetCollect("sName").ToString();
    rs->Close();
    // The variable's own expression is left out; only the others would be left with a missing
    // name.
    db::RecordsetPtr users =
        Query(QStringLiteral("SELECT sName, sExpress FROM %1 WHERE nCFID=%2 AND nID<>%3")
                  .arg(QLatin1String(m_detTable))
                  .arg(nCFID)
                  .arg(nID));
    for (; !users->adoEOF; users->MoveNext()) {
        // Whole parsed names are compared, so deleting a is not stopped by an expression that
        // names [ab].
        if (!ReferencesOf(users->GetCollect("sExpress").ToString()).variables.contains(name))
            continue;
        const QString user = users->GetCollect("sName").ToString();
        users->Close();
        return Refuse(0,
                      QStringLiteral("变量“%1”的计算表达式引用了“%2”，不能删除。").arg(user, name));
    }
    users->Close();
    Execute(QStringLiteral("DELETE FROM %1 WHERE nID=%2").arg(QLatin1String(m_detTable)).arg(nID));
    scope.Commit();
    return 1;
}

// Other expressions hold the old name as text and are not rewritten, so a rename is refused while
// one of them still uses it.
bool CMeterCFDetTable::CheckRename(long nID, long nCFID, const QString& oldName,
                                   const QString& sName) {
    if (oldName == sName)
        return true;
    db::RecordsetPtr rs =
        Query(QStringLiteral("SELECT sName, sExpress FROM %1 WHERE nCFID=%2 AND nID<>%3")
                  .arg(QLatin1String(m_detTable))
                  .arg(nCFID)
                  .arg(nID));
    for (; !rs->adoEOF; rs->MoveNext()) {
        if (!ReferencesOf(rs->GetCollect("sExpress").ToString()).variables.contains(oldName))
            continue;
        const QString user = rs->GetCollect("sName").ToString();
        rs->Close();
        Refuse(1, QStringLiteral("变量“%1”的计算表达式引用了“%2”，不能改名。").arg(user, oldName));
        return false;
    }
    rs->Close();
    return true;
}

// Accepts an expression only if its signs pair up, its names exist and it does not lead back to
// sName. For a new variable nID is -1, which excludes no stored row.
bool CMeterCFDetTable::CheckReferences(long nID, long nCFID, const QString& sName,
                                       const QString& sExpress) {
    const References refs = ReferencesOf(sExpress);
    if (!refs.balanced) {
        Refuse(2, QStringLiteral("计算表达式中的 [ ] 或 < > 没有成对出现。"));
        return false;
    }
    // CMeterPersonCFDetTable passes an empty list, so there any <name> is refused.
    for (const QString& name : refs.system)
        if (!m_systemVariables.contains(name)) {
            Refuse(2, QStringLiteral("计算表达式引用的系统变量“%1”不存在。").arg(name));
            return false;
        }

    // The template's other variables and what each of them names.
    QHash<QString, QStringList> uses;
    // The variable's own row is left out because its stored name and expression are about to be
    // replaced.
    db::RecordsetPtr rs =
        Query(QStringLiteral("SELECT sName, sExpress FROM %1 WHERE nCFID=%2 AND nID<>%3")
                  .arg(QLatin1String(m_detTable))
                  .arg(nCFID)
                  .arg(nID));
    for (; !rs->adoEOF; rs->MoveNext())
        uses.insert(rs->GetCollect("sName").ToString(),
                    ReferencesOf(rs->GetCollect("sExpress").ToString()).variables);
    rs->Close();
    // Direct self-reference is tested first, as sName is not yet in uses and would otherwise be
    // reported as missing.
    for (const QString& name : refs.variables) {
        if (name == sName) {
            Refuse(2, QStringLiteral("计算表达式不能引用变量自身。"));
            return false;
        }
        if (!uses.contains(name)) {
            Refuse(2, QStringLiteral("计算表达式引用的变量“%1”不存在。").arg(name));
            return false;
        }
    }
    // A variable that leads back to this one would never compute.
    uses.insert(sName, refs.variables);
    // Follows the names from the new expression onwards. If a uses [b], b uses [c] and c is now to
    // use [a], the walk takes a, then b, then reaches c and refuses.
    QSet<QString> seen;
    QStringList pending = refs.variables;
    while (!pending.isEmpty()) {
        const QString name = pending.takeLast();
        if (name == sName) {
            Refuse(2, QStringLiteral("计算表达式形成了循环引用。"));
            return false;
        }
        // Each name is expanded once, so variables shared by several expressions cost no repeated
        // work and the walk ends even if stored rows already form a loop.
        if (!seen.contains(name)) {
            seen.insert(name);
            pending += uses.value(name);
        }
    }
    return true;
}
