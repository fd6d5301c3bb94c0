#pragma once
// A list chooser: the grid alone, filled as soon as the dialog opens. A chooser derives from
// it, sets the query texts and adds its fields in its constructor.
#include "foundation/core/SelListDialogBase.h"

class CSelListDlg : public CSelListDialogBase {
    Q_OBJECT
public:
    static constexpr int IDD = 20012;
    CSelListDlg(db::ConnectionPtr& connection, QWidget* parent = nullptr);
    ~CSelListDlg() override;

protected:
    bool OnInitDialog() override;
};
