#pragma once
// The chooser of one charge item, by name. After IDOK the caller reads the item through
// GetSelID (or m_nSelID) and GetCollect("sName").
#include "foundation/core/SelListDlg.h"

class CSelLevyxItemDlg : public CSelListDlg {
    Q_OBJECT
public:
    explicit CSelLevyxItemDlg(db::ConnectionPtr& conn);
    ~CSelLevyxItemDlg() override;

    // Runs the chooser modally: IDOK once an item was chosen, else IDCANCEL.
    int DoModal() override;
};
