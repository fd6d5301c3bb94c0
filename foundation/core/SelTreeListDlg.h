#pragma once
// A list chooser with a plain tree beside the grid and the search row above it. The list
// stays empty: the derived chooser fills the tree, handles its SelChanged and fills the list.
#include "foundation/core/SelListDialogBase.h"
#include "foundation/core/TreeCtrl.h"

class CSelTreeListDlg : public CSelListDialogBase {
    Q_OBJECT
public:
    static constexpr int IDD = 20011;
    CSelTreeListDlg(db::ConnectionPtr& connection, QWidget* parent = nullptr);
    ~CSelTreeListDlg() override;

    CTreeCtrl m_tree;

protected:
    bool OnInitDialog() override;
};
