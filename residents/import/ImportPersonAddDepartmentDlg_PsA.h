#pragma once
// The departments a person import names that the data set lacks: the user gives each a code,
// and "确定" adds them all under the root department in one transaction of their own.
#include "controls/grid/CorvaneGrid.h"
#include "foundation/core/FoundationDialog.h"
#include "platform/Colour.h"

#include <QStringList>

class CImportPersonAddDepartmentDlg_PsA : public CFoundationDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 22708;
    static constexpr int IDC_GRID = 22724;
    static constexpr COLORREF kNameColour = RGB(196, 196, 196);

    explicit CImportPersonAddDepartmentDlg_PsA(QWidget* pParent = nullptr);
    ~CImportPersonAddDepartmentDlg_PsA() override;

    QStringList m_arDepartName; // filled by the caller before DoModal
    CCorvaneGrid m_grid;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
