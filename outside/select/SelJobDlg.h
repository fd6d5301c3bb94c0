#pragma once
// Picks one job. After IDOK GetSelID gives its nID and GetCollect "sCode" and "sName" its
// texts.
#include "foundation/core/SelListDlg.h"

class CSelJobDlg : public CSelListDlg {
    Q_OBJECT
public:
    explicit CSelJobDlg(db::ConnectionPtr& conn, QWidget* parent = nullptr);
    ~CSelJobDlg() override;
};
