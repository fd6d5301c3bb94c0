/*
 * Builds the residence lists from one shared SELECT, kStays, to which each page adds its own
 * condition and order before the base class runs it. Only the room history changes its query
 * later: SelectRoomByID looks up the room's code, sets the title and then requeries.
 */
#include "outside/pages/PersonPages.h"

#include "foundation/core/ComErrorMessage.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"

namespace {

// One stay per row with its person and room; the conditions and order follow. Beds are
// counted from 1 on the screen, as everywhere else.
const QString kStays = QStringLiteral(
    "SELECT P.sCode AS [编号], P.sName AS [姓名], R.sCode AS [房间], I.nBed + 1 AS [床位], "
    "I.dtIn AS [入住日期], I.dtOut AS [迁出日期], I.sInRemark AS [入住备注], "
    "I.sOutRemark AS [迁出备注] "
    "FROM (InOut AS I LEFT JOIN Person AS P ON I.nPersonID = P.nID) "
    "LEFT JOIN Room AS R ON I.nRoomID = R.nID ");

} // namespace

CInOutListDlg_Ps::CInOutListDlg_Ps(QWidget* pParent)
    : CReadOnlyTablePage(505, QStringLiteral("宿舍动态一览表"),
                         kStays + QStringLiteral("ORDER BY I.dtIn DESC, I.nID DESC"), pParent) {}

CRoomInOutListDlg_Ps::CRoomInOutListDlg_Ps(QWidget* pParent)
    : CReadOnlyTablePage(506, QStringLiteral("房间历史入住情况表"), RoomSQL(0), pParent) {}

// Static because the constructor calls it for the base class argument, before m_nRoomID exists.
// Room 0 means no filter, so all rooms are listed; room 12 adds "WHERE I.nRoomID = 12 ". The id as
// last sort key settles stays with the same date.
QString CRoomInOutListDlg_Ps::RoomSQL(long nRoomID) {
    const QString where =
        nRoomID ? QStringLiteral("WHERE I.nRoomID = %1 ").arg(nRoomID) : QString();
    return kStays + where + QStringLiteral("ORDER BY R.sCode, I.dtIn DESC, I.nID DESC");
}

// Call this only after OnInitDialog, because Requery uses the grid created there.
void CRoomInOutListDlg_Ps::SelectRoomByID(long nRoomID) {
    m_nRoomID = nRoomID;
    const QString room = nRoomID ? RoomCode(nRoomID) : QString();
    // An empty code, from room 0 or an id not in the table, falls back to the plain title instead
    // of ending in a bare dash.
    SetTitle(room.isEmpty() ? QStringLiteral("房间历史入住情况表")
                            : QStringLiteral("房间历史入住情况表 - %1").arg(room));
    Requery(RoomSQL(nRoomID));
}

QString CRoomInOutListDlg_Ps::RoomCode(long nRoomID) {
    QString code;
    db::RecordsetPtr& rs = ZTGetVariant().m_pRecordset;
    try {
        rs->Open(QStringLiteral("SELECT sCode FROM Room WHERE nID = %1").arg(nRoomID),
                 ZTGetVariant().m_pConnection, db::adOpenStatic, db::adLockOptimistic,
                 db::adCmdText);
        if (!rs->adoEOF)
            code = GetCollectStr(rs, "sCode");
        // This is the same shared recordset that Requery opens next, and ADO refuses to open a
        // recordset that is still open.
        rs->Close();
    } catch (const db::ComError& e) {
        FatalComError(e);
    }
    return code;
}

// A stay without a dtOut is still running, so this lists the present residents.
CPersonResideDlg_Ps::CPersonResideDlg_Ps(QWidget* pParent)
    : CReadOnlyTablePage(508, QStringLiteral("人员入住情况表"),
                         kStays + QStringLiteral("WHERE I.dtOut IS NULL ORDER BY P.sCode"),
                         pParent) {}

CInDemandDlg_Ps::CInDemandDlg_Ps(QWidget* pParent)
    : CReadOnlyTablePage(509, QStringLiteral("入住记录查询"),
                         kStays + QStringLiteral("ORDER BY I.dtIn DESC, I.nID DESC"), pParent) {}

COutDemandDlg_Ps::COutDemandDlg_Ps(QWidget* pParent)
    : CReadOnlyTablePage(
          510, QStringLiteral("迁出记录查询"),
          kStays + QStringLiteral("WHERE I.dtOut IS NOT NULL ORDER BY I.dtOut DESC, I.nID DESC"),
          pParent) {}
