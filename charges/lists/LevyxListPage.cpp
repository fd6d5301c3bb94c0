#include "charges/lists/LevyxListPage.h"

#include "charges/lists/LevyxGrid.h"
#include "platform/DialogUnits.h"

CLevyxListPage::CLevyxListPage(int nIDTemplate, QWidget* pParent, int nPageType)
    : CBasePageDialog(nIDTemplate, pParent, nPageType) {
    m_grid.setParent(this);
    m_grid.SetDlgCtrlID(IDC_GRID);
    Controls().Bind(IDC_GRID, &m_grid);
    const platform::DialogBaseUnits units = platform::BaseUnitsOf(font());
    resize(platform::DluToPixelsX(432, units), platform::DluToPixelsY(270, units));
}

CLevyxListPage::~CLevyxListPage() = default;

bool CLevyxListPage::Create(QWidget* pParent) {
    return CBasePageDialog::Create(pParent);
}

long CLevyxListPage::RecordToEdit() {
    return ::RecordToEdit(this, m_grid);
}
