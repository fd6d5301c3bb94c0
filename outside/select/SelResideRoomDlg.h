#pragma once
// Chooses an open stay by its room: the house tree narrows the open stays to a district or a
// building, one line per resident, ordered by room and bed. After IDOK GetSelID is the stay's
// nID; GetCollect gives "sRoom", "sPersonCode", "sPersonName" and "nBed" (counted from 1).
#include "foundation/core/SelDerurTreeListDlg.h"

class CSelResideRoomDlg : public CSelDerurTreeListDlg {
    Q_OBJECT
public:
    explicit CSelResideRoomDlg(db::ConnectionPtr& conn);
    ~CSelResideRoomDlg() override;

protected:
    bool OnInitDialog() override;
    void OnSelChangedABC(short nType, long nID) override;
};
