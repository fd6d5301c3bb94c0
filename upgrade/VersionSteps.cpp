/*
 * Turns one table of tables and copy modes into plans for the version steps. The first StepFrom
 * call builds the five steps and keeps them; each holds its two versions, its template name and
 * its table copies in kRows order. A plan's Query gives the SQL that reads the rows. Looking up a
 * step's target version again leads from 100 to 510, where null ends the chain.
 */
#include "upgrade/VersionSteps.h"

namespace migrava {
namespace {

// Without this filter the source's old version number would be copied beside the template's own
// DataVer row.
const QString kSystemFilter = QStringLiteral("sKey <> 'DataVer' AND sKey <> 'DataName'");

// Whole leaves the plan's column list empty; Columns fills it from ColumnList.
enum How { Skip, Whole, Columns };

struct Row {
    const char* table;
    const char* orderBy;
    How how[5]; // 100→200, 200→300, 300→400, 400→500, 500→510
};

// Copy order and manner of every step.
const Row kRows[] = {
    {"Layer", "nID", {Whole, Whole, Whole, Whole, Whole}},
    {"LayerObj", "nID", {Whole, Whole, Whole, Whole, Whole}},
    {"HostivaRoot", "", {Whole, Whole, Whole, Whole, Whole}},
    {"District", "nID", {Whole, Whole, Whole, Whole, Whole}},
    {"Building", "nID", {Whole, Whole, Whole, Whole, Whole}},
    {"Room", "nID", {Whole, Whole, Columns, Whole, Whole}},
    {"DistrictLinkLayerObj", "nObjID", {Whole, Whole, Whole, Whole, Whole}},
    {"BuildingLinkLayerObj", "nObjID", {Whole, Whole, Whole, Whole, Whole}},
    {"RoomLinkLayerObj", "nObjID", {Whole, Whole, Whole, Whole, Whole}},
    {"Department", "nID", {Whole, Whole, Whole, Whole, Whole}},
    {"Job", "", {Skip, Whole, Whole, Whole, Whole}},
    {"Person", "nID", {Columns, Columns, Whole, Whole, Columns}},
    {"InOut", "nID", {Columns, Whole, Whole, Whole, Whole}},
    {"Operator", "nID", {Whole, Whole, Whole, Whole, Whole}},
    {"Purview", "nOpID", {Whole, Whole, Whole, Whole, Whole}},
    {"Thing", "nID", {Skip, Skip, Skip, Skip, Whole}},
    {"RoomThingInOut", "nID", {Skip, Skip, Skip, Skip, Whole}},
    {"RoomThingCount", "", {Skip, Skip, Skip, Skip, Whole}},
    {"System", "", {Whole, Whole, Whole, Whole, Whole}},
};

// Needs a list for each Columns cell of kRows: the empty list at the end would silently mean a
// whole-table copy.
QStringList ColumnList(int step, const QString& table) {
    if (table == QLatin1String("Person")) {
        switch (step) {
        case 0:
            return {"nID", "sCode", "sName", "nDepartID", "sRemark"};
        case 1:
            return {"nID", "sCode", "sName", "nSex", "nDepartID", "nJobID", "sRemark"};
        // The test schema of 500 still has sEmail, which 510 lacks, so a whole copy would end in
        // ColumnSetMismatch.
        case 4:
            return {"nID",     "sCode",      "sName",     "nSex",   "sTel",
                    "sNative", "sIdentCode", "nDepartID", "nJobID", "sRemark"};
        }
    } else if (table == QLatin1String("InOut") && step == 0) {
        return {"nID", "nPersonID", "nRoomID", "nBed", "dtIn", "dtOut", "nInType", "nOutType"};
    } else if (table == QLatin1String("Room") && step == 2) {
        return {"nID", "nBuildingID", "sCode", "sNamexx", "sRemark", "nBeds"};
    }
    return {};
}

std::vector<VersionStep> BuildSteps() {
    std::vector<VersionStep> steps;
    const int versions[] = {100, 200, 300, 400, 500, 510};
    // s picks both the version pair and the cell of how: s = 2 gives 300 to 400, 400.tem and the
    // one step where Room goes by columns.
    for (int s = 0; s < 5; ++s) {
        VersionStep step;
        step.from = versions[s];
        step.to = versions[s + 1];
        step.templateName = QString::number(step.to) + QStringLiteral(".tem");
        step.grantsChargeRights = step.from == 400;
        for (const Row& row : kRows) {
            if (row.how[s] == Skip)
                continue;
            TableCopyPlan plan;
            plan.table = QString::fromLatin1(row.table);
            plan.orderBy = QString::fromLatin1(row.orderBy);
            // The last step reads Job in key order, the others as the file gives it.
            if (s == 4 && plan.table == QLatin1String("Job"))
                plan.orderBy = QStringLiteral("nID");
            if (plan.table == QLatin1String("System"))
                plan.filter = kSystemFilter;
            if (row.how[s] == Columns)
                plan.columns = ColumnList(s, plan.table);
            step.tables.push_back(std::move(plan));
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace

// The parts go in unquoted, so they must be valid SQL as they stand. Layer with the schema src
// gives SELECT * FROM src.Layer ORDER BY nID.
QString TableCopyPlan::Query(const QString& schema) const {
    QString sql = QStringLiteral("SELECT * FROM ");
    if (!schema.isEmpty())
        sql += schema + QLatin1Char('.');
    sql += table;
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    return sql;
}

const VersionStep* StepFrom(int version) {
    // Built once and unchanged after that, so returned pointers stay valid.
    static const std::vector<VersionStep> steps = BuildSteps();
    for (const VersionStep& step : steps)
        if (step.from == version)
            return &step;
    return nullptr;
}

// Default rows left in place could clash with copied ones: Layer 1 is in both the test templates
// and the test data.
const QStringList& TablesEmptiedInTemplate() {
    static const QStringList tables = {"Department", "HostivaRoot", "Layer", "Purview", "Operator"};
    return tables;
}

} // namespace migrava
