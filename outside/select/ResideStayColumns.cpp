/*
 * Supplies the query, the columns and the conditions shared by the choosers of open stays. The
 * left joins keep a stay in the list even when its person or room is not found.
 */
#include "outside/select/ResideStayColumns.h"

void SetUpResideStayList(CSelListData& data, const QString& orderBy) {
    data.m_strSQL = QStringLiteral(
        "SELECT InOut.nID, Room.sCode AS sRoom, Person.sCode AS sPersonCode, "
        "Person.sName AS sPersonName, InOut.nBed + 1 AS nBed FROM (InOut LEFT JOIN Person ON "
        "InOut.nPersonID=Person.nID) LEFT JOIN Room ON InOut.nRoomID=Room.nID");
    // Type 0 takes no id, so the -1 is not used.
    data.m_strWhere = ResideStayWhere(0, -1);
    data.m_strOrderBy = orderBy;
    data.AddField("sRoom", "房间", 90, 0, CSelListData::FieldText);
    data.AddField("sPersonCode", "人员代码", 100, 0, CSelListData::FieldText);
    data.AddField("sPersonName", "姓名", 90, 0, CSelListData::FieldText);
    data.AddField("nBed", "床位", 50, 0, CSelListData::FieldText);
}

// Appends the node's filter to the open-stay condition: type 3 with id 5 gives "InOut.dtOut IS
// NULL AND Room.nBuildingID=5". Types other than 1 and 3 ignore nID.
QString ResideStayWhere(short nType, long nID) {
    const QString open = QStringLiteral("InOut.dtOut IS NULL");
    switch (nType) {
    case 1:
        return open + QStringLiteral(" AND Room.nBuildingID IN (SELECT nID FROM Building WHERE "
                                     "nDistrictID=%1)")
                          .arg(nID);
    case 3:
        return open + QStringLiteral(" AND Room.nBuildingID=%1").arg(nID);
    default:
        return open;
    }
}
