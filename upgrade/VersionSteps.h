#pragma once
// What each version step copies: one procedure serves all five steps, which differ only in
// the template, the version they expect and the tables they carry over.
#include <QString>
#include <QStringList>
#include <vector>

namespace migrava {

struct TableCopyPlan {
    QString table;
    QString filter;      // condition of the rows copied and counted, empty for all rows
    QString orderBy;     // the column the rows are read in the order of, empty for none
    QStringList columns; // empty: the whole table, same column set on both sides

    // The query of the copy: "SELECT * FROM Layer ORDER BY nID". With a schema name the
    // table is that of the attached file of that name.
    QString Query(const QString& schema = QString()) const;
};

struct VersionStep {
    int from = 0;
    int to = 0;
    QString templateName; // in the work folder
    std::vector<TableCopyPlan> tables;
    bool grantsChargeRights = false; // operator 1 gains rights 11 and 12
};

// The step that starts from the given version, or null when none does.
const VersionStep* StepFrom(int version);

// The template's default rows of these tables are dropped before the copy.
const QStringList& TablesEmptiedInTemplate();

} // namespace migrava
