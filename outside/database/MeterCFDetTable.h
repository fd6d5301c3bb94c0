#pragma once
// The variables of charging templates: a name, an expression that may name the template's
// other variables as [name] and the system variables as <name>, and the flag of the one
// final result of the template. Fields: 1 name, 2 expression, 3 final-result flag,
// 4 template.
#include "outside/database/BaseTable.h"

#include <QStringList>

class CMeterCFDetTable : public CBaseTable {
public:
    int Add(long& nID, long nCFID, QString sName, QString sExpress, bool bTarget);
    int Edit(long& nID, QString sName, QString sExpress, bool bTarget);
    // Refused while another variable of the template names this one.
    int Delete(long nID);

protected:
    // detTable holds the variables, cfTable the templates they belong to.
    CMeterCFDetTable(db::ConnectionPtr& connection, const char* detTable, const char* cfTable,
                     QStringList systemVariables);

private:
    int Write(long& nID, bool adding, long nCFID, QString sName, QString sExpress, bool bTarget);
    bool CheckReferences(long nID, long nCFID, const QString& sName, const QString& sExpress);
    bool CheckRename(long nID, long nCFID, const QString& oldName, const QString& sName);

    const char* m_detTable;
    const char* m_cfTable;
    QStringList m_systemVariables;
};

// Variables of room charging templates (MeterRoomCF); two system variables.
class CMeterRoomCFDetTable : public CMeterCFDetTable {
public:
    explicit CMeterRoomCFDetTable(db::ConnectionPtr& connection);
};

// Variables of person charging templates (MeterPersonCF); no system variables.
class CMeterPersonCFDetTable : public CMeterCFDetTable {
public:
    explicit CMeterPersonCFDetTable(db::ConnectionPtr& connection);
};
