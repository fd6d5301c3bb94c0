#pragma once
// Chooses an open stay by its resident: every open stay, ordered by the person's code. After
// IDOK GetSelID is the stay's nID; GetCollect gives "sRoom", "sPersonCode", "sPersonName" and
// "nBed" (the bed counted from 1).
#include "foundation/core/SelListDlg.h"

class CSelResidePersonDlg : public CSelListDlg {
    Q_OBJECT
public:
    explicit CSelResidePersonDlg(db::ConnectionPtr& conn);
    ~CSelResidePersonDlg() override;
};
