#pragma once
// Adds or changes one class: its name, its department and a remark. A caller may preset the
// department of a new class.
#include "estate/BasePopDialog.h"
#include "foundation/domainctrl/HostivaQueryEdit.h"

class QLineEdit;

class CClassAeDlg_PsA : public CBasePopDialog, public IHostivaQueryEdit {
    Q_OBJECT
public:
    enum { IDD = 22709, IDC_NAME = 22709, IDC_DEPARTMENT = 22713, IDC_REMARK = 22714 };

    explicit CClassAeDlg_PsA(QWidget* pParent = nullptr);
    ~CClassAeDlg_PsA() override;

    void OnButtonDepartment();
    void On_HostivaQueryEdit_SelPopItem(CHostivaQueryEdit* pEdit, long nID) override;
    void On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) override;

    long m_nDepartID = -1; // -1: none
    long m_nID = -1;       // below 1: a new class

    CHostivaQueryEdit& DepartmentEdit() { return m_editDepartment; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    CHostivaQueryEdit m_editDepartment;
    QString m_strName;
    QString m_strRemark;
    QString m_strDepartment;
    QLineEdit* m_pName;
    QLineEdit* m_pRemark;
};
