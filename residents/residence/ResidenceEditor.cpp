#include "residents/residence/ResidenceEditor.h"

#include "residents/residence/ResidenceShared.h"

CResidenceEditor::~CResidenceEditor() = default;

bool CResidenceEditor::IsEditPurview() {
    return IsResidenceEditPurview(this);
}

bool CResidenceEditor::OpenEditor() {
    CBasePopDialog::OnInitDialog();
    if (!IsEditPurview()) {
        EndDialog(platform::IDCANCEL);
        return false;
    }
    AddToolbarButton(7);
    AddToolbarButton(6);
    return true;
}
