#include "upgrade/VersionSteps.h"

namespace migrava {
namespace {

const QString kSystemFilter = QStringLiteral("sKey <> 'DataVer' AND sKey <> 'DataName'");

enum How { Skip, Whole, Columns };

struct Row {
    const char* table;
    const char* query;
    How how[5]; // 100→200, 200→300, 300→400, 400→500, 500→510
};

// Copy order and manner of every step.
const Row kRows[] = {
    {"Layer", "SELECT * FROM Layer ORDER BY nID", {Whole, Whole, Whole, Whole, Whole}},
    {"LayerObj", "SELECT * FROM LayerObj ORDER BY nID", {Whole, Whole, Whole, Whole, Whole}},
    {"HostivaRoot", "SELECT * FROM HostivaRoot", {Whole, Whole, Whole, Whole, Whole}},
    {"District", "SELECT * FROM District ORDER BY nID", {Whole, Whole, Whole, Whole, Whole}},
    {"Building", "SELECT * FROM Building ORDER BY nID", {Whole, Whole, Whole, Whole, Whole}},
    {"Room", "SELECT * FROM Room ORDER BY nID", {Whole, Whole, Columns, Whole, Whole}},
    {"DistrictLinkLayerObj",
     "SELECT * FROM DistrictLinkLayerObj ORDER BY nObjID",
     {Whole, Whole, Whole, Whole, Whole}},
    {"BuildingLinkLayerObj",
     "SELECT * FROM BuildingLinkLayerObj ORDER BY nObjID",
     {Whole, Whole, Whole, Whole, Whole}},
    {"RoomLinkLayerObj",
     "SELECT * FROM RoomLinkLayerObj ORDER BY nObjID",
     {Whole, Whole, Whole, Whole, Whole}},
    {"Department", "SELECT * FROM Department ORDER BY nID", {Whole, Whole, Whole, Whole, Whole}},
    {"Job", "SELECT * FROM Job", {Skip, Whole, Whole, Whole, Whole}},
    {"Person", "SELECT * FROM Person ORDER BY nID", {Columns, Columns, Whole, Whole, Columns}},
    {"InOut", "SELECT * FROM InOut ORDER BY nID", {Columns, Whole, Whole, Whole, Whole}},
    {"Operator", "SELECT * FROM Operator ORDER BY nID", {Whole, Whole, Whole, Whole, Whole}},
    {"Purview", "SELECT * FROM Purview ORDER BY nOpID", {Whole, Whole, Whole, Whole, Whole}},
    {"Thing", "SELECT * FROM Thing ORDER BY nID", {Skip, Skip, Skip, Skip, Whole}},
    {"RoomThingInOut",
     "SELECT * FROM RoomThingInOut ORDER BY nID",
     {Skip, Skip, Skip, Skip, Whole}},
    {"RoomThingCount", "SELECT * FROM RoomThingCount", {Skip, Skip, Skip, Skip, Whole}},
    {"System",
     "SELECT * FROM System WHERE sKey <> 'DataVer' AND sKey <> 'DataName'",
     {Whole, Whole, Whole, Whole, Whole}},
};

QStringList ColumnList(int step, const QString& table) {
    if (table == QLatin1String("Person")) {
        switch (step) {
        case 0:
            return {"nID", "sCode", "sName", "nDepartID", "sRemark"};
        case 1:
            return {"nID", "sCode", "sName", "nSex", "nDepartID", "nJobID", "sRemark"};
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
            plan.query = QString::fromLatin1(row.query);
            // The last step reads Job in key order, the others as the file gives it.
            if (s == 4 && plan.table == QLatin1String("Job"))
                plan.query += QStringLiteral(" ORDER BY nID");
            if (plan.table == QLatin1String("System"))
                plan.countFilter = kSystemFilter;
            if (row.how[s] == Columns)
                plan.columns = ColumnList(s, plan.table);
            step.tables.push_back(std::move(plan));
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace

const VersionStep* StepFrom(int version) {
    static const std::vector<VersionStep> steps = BuildSteps();
    for (const VersionStep& step : steps)
        if (step.from == version)
            return &step;
    return nullptr;
}

const QStringList& TablesEmptiedInTemplate() {
    static const QStringList tables = {"Department", "HostivaRoot", "Layer", "Purview", "Operator"};
    return tables;
}

} // namespace migrava
