#pragma once
// The frame the move-in, move-out and transfer editors share: they open only for an operator
// who may write stays, with "保存" and "关闭" on their toolbar.
#include "estate/BasePopDialog.h"

class CResidenceEditor : public CBasePopDialog {
    Q_OBJECT
public:
    using CBasePopDialog::CBasePopDialog;
    ~CResidenceEditor() override;

    // Right 2; refused: "您没有入住/迁出记录的编辑权限。" in a plain box, false.
    bool IsEditPurview();

protected:
    // The frame's set-up, the right and the toolbar. Without the right the editor ends
    // cancelled and false is returned: nothing else may be set up then.
    bool OpenEditor();
};
