#pragma once
// What each version step copies: one procedure serves all five steps, which differ only in
// the template, the version they expect and the tables they carry over.
#include <QString>
#include <QStringList>
#include <vector>

namespace migrava {

struct TableCopyPlan {
    QString table;
    QString query;       // the same query runs on both files
    QString countFilter; // condition of the row count, empty for all rows
    QStringList columns; // empty: the whole table, same column set on both sides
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
