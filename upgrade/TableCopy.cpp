#include "upgrade/TableCopy.h"

#include <QHash>
#include <cmath>

namespace migrava {
namespace {

// Rows of one statement of a large table: small enough that the progress and the message
// pump run several times a second, large enough that the statements cost nothing.
constexpr long long kRowsPerStatement = 5000;

QString Schema() {
    return QString::fromLatin1(kSourceSchema);
}

QString Bracketed(const QStringList& names) {
    return QLatin1Char('[') + names.join(QLatin1String("], [")) + QLatin1Char(']');
}

void OpenQuery(const db::RecordsetPtr& rs, const db::ConnectionPtr& connection,
               const QString& sql) {
    rs->Open(sql, connection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
}

// A table read in the order of its key nID, when nID is the row number SQLite keeps it by:
// ranges of nID then cut it into statements without changing the order of the rows.
bool OrderedByRowKey(const db::RecordsetPtr& rs, const db::ConnectionPtr& dest,
                     const TableCopyPlan& plan) {
    if (plan.orderBy.compare(QLatin1String("nID"), Qt::CaseInsensitive) != 0)
        return false;
    OpenQuery(rs, dest,
              QStringLiteral("SELECT COUNT(*) AS nKeys, SUM(LOWER(name) = 'nid' AND "
                             "UPPER(type) = 'INTEGER') AS nRowKeys FROM pragma_table_info('%1', "
                             "'%2') WHERE pk > 0")
                  .arg(QString(plan.table).replace(u'\'', QLatin1String("''")), Schema()));
    const db::Variant keys = rs->GetCollect("nKeys");
    const db::Variant rowKeys = rs->GetCollect("nRowKeys");
    rs->Close();
    return keys.ToInt32() == 1 && !rowKeys.IsNull() && rowKeys.ToInt32() == 1;
}

QString Where(const TableCopyPlan& plan, const QString& more) {
    QStringList terms;
    if (!plan.filter.isEmpty())
        terms << QLatin1Char('(') + plan.filter + QLatin1Char(')');
    if (!more.isEmpty())
        terms << more;
    return terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(" AND ");
}

QString OrderBy(const TableCopyPlan& plan) {
    return plan.orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + plan.orderBy;
}

} // namespace

void AttachWorkCopy(const db::ConnectionPtr& dest, const QString& workCopy) {
    dest->Execute(QStringLiteral("ATTACH DATABASE '%1' AS %2")
                      .arg(QString(workCopy).replace(u'\'', QLatin1String("''")), Schema()));
}

void DetachWorkCopy(const db::ConnectionPtr& dest) {
    dest->Execute(QStringLiteral("DETACH DATABASE %1").arg(Schema()));
}

QStringList QueryColumns(const db::RecordsetPtr& rs, const db::ConnectionPtr& connection,
                         const TableCopyPlan& plan) {
    // The table's query without its rows yields the same columns.
    OpenQuery(rs, connection,
              QStringLiteral("SELECT * FROM %1%2%3")
                  .arg(plan.table, Where(plan, QStringLiteral("1 = 0")), OrderBy(plan)));
    QStringList names;
    const db::FieldsPtr fields = rs->GetFields();
    for (long i = 0, n = fields->GetCount(); i < n; ++i)
        names << fields->GetItem(int(i))->GetName();
    rs->Close();
    return names;
}

void CopyTable(const db::ConnectionPtr& src, const db::ConnectionPtr& dest,
               const db::RecordsetPtr& srcRs, const db::RecordsetPtr& destRs,
               const TableCopyPlan& plan, StepProgress& progress) {
    QStringList columns = plan.columns;
    if (columns.isEmpty()) {
        QHash<QString, int> source;
        source.reserve(10);
        for (const QString& name : QueryColumns(srcRs, src, plan))
            source.insert(name, 0);
        const QStringList target = QueryColumns(destRs, dest, plan);
        if (target.size() != source.size())
            throw ColumnSetMismatch{};
        for (const QString& name : target)
            if (!source.contains(name))
                throw ColumnSetMismatch{};
        columns = target;
    }
    const QString list = Bracketed(columns);
    const QString head = QStringLiteral("INSERT INTO main.[%1] (%2) SELECT %2 FROM %3.[%1]")
                             .arg(plan.table, list, Schema());
    auto copy = [&](const QString& range) {
        const long rows = dest->Execute(head + Where(plan, range) + OrderBy(plan));
        progress.RowsDone(rows);
    };

    if (!OrderedByRowKey(destRs, dest, plan)) {
        copy(QString());
        return;
    }
    // Each on its own: MIN and MAX of the key then read one row each, where together with
    // COUNT they would read every row of the table.
    const QString where = Where(plan, QString());
    OpenQuery(srcRs, src,
              QStringLiteral("SELECT (SELECT MIN(nID) FROM %1%2) AS nFirst, (SELECT MAX(nID) "
                             "FROM %1%2) AS nLast, (SELECT COUNT(*) FROM %1%2) AS nRows")
                  .arg(plan.table, where));
    const db::Variant first = srcRs->GetCollect("nFirst");
    const db::Variant last = srcRs->GetCollect("nLast");
    const long long rows = static_cast<long long>(srcRs->GetCollect("nRows").ToDouble());
    srcRs->Close();
    if (rows == 0)
        return;
    const auto low = static_cast<long long>(first.ToDouble());
    const auto high = static_cast<long long>(last.ToDouble());
    const long long statements = (rows + kRowsPerStatement - 1) / kRowsPerStatement;
    const long long width = std::max(1LL, (high - low) / statements + 1);
    for (long long from = low; from <= high; from += width)
        copy(QStringLiteral("nID >= %1 AND nID < %2").arg(from).arg(from + width));
}

} // namespace migrava
