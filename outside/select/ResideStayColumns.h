#pragma once
// The open stays the resident choosers list: room, person code, person name and bed, the bed
// counted from 1 as users count it. The chosen row's id is the stay's (InOut.nID).
#include "foundation/core/SelListData.h"

void SetUpResideStayList(CSelListData& data, const QString& orderBy);
// The condition of the open stays of a house tree node (type 0 all, 1 district, 3 building).
QString ResideStayWhere(short nType, long nID);
