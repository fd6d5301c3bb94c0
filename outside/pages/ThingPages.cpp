/*
 * Defines two read-only lists by their queries alone; the base page runs them and takes the column
 * headings from the aliases.
 */
#include "outside/pages/ThingPages.h"

CThingDlg_Tg::CThingDlg_Tg(QWidget* pParent)
    : CReadOnlyTablePage(101, QStringLiteral("物品设定"),
                         QStringLiteral("SELECT sCode AS [编号], sName AS [名称], sUnit AS [单位], "
                                        "sRemark AS [备注] FROM Thing ORDER BY sCode"),
                         pParent) {}

// Left joins keep an entry whose room or item is missing. The newest date comes first, and the
// higher id leads within one date.
CRoomThingInOutDlg_Tg::CRoomThingInOutDlg_Tg(QWidget* pParent)
    : CReadOnlyTablePage(
          102, QStringLiteral("为房间分配物品"),
          QStringLiteral("SELECT R.sCode AS [房间], T.sName AS [物品], A.dtDate AS [日期], "
                         "A.nCount AS [数量], T.sUnit AS [单位], A.sRemark AS [备注] "
                         "FROM (RoomThingInOut AS A LEFT JOIN Room AS R ON A.nRoomID = R.nID) "
                         "LEFT JOIN Thing AS T ON A.nThingID = T.nID "
                         "ORDER BY A.dtDate DESC, A.nID DESC"),
          pParent) {}
