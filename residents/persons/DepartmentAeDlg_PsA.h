#pragma once
// Adds or changes one department: code, name and the parent department under which it stands
// in the grade-coded tree. A caller may preset the parent of a new department; after a save
// m_nParentID names the parent the department now stands under (-1 for the root itself).
#include "estate/BasePopDialog.h"
#include "foundation/domainctrl/HostivaQueryEdit.h"

class QLineEdit;

class CDepartmentAeDlg_PsA : public CBasePopDialog, public IHostivaQueryEdit {
    Q_OBJECT
public:
    enum { IDD = 22702, IDC_CODE = 22708, IDC_NAME = 22709, IDC_PARENT = 22710 };

    explicit CDepartmentAeDlg_PsA(QWidget* pParent = nullptr);
    ~CDepartmentAeDlg_PsA() override;

    void OnButtonParent();
    void On_HostivaQueryEdit_SelPopItem(CHostivaQueryEdit* pEdit, long nID) override;
    void On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) override;

    long m_nParentID = -1; // -1: none (the root)
    long m_nID = -1;       // below 1: a new department

    CHostivaQueryEdit& ParentEdit() { return m_editParent; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    bool LoadDepartment();
    void PresetParent();

    CHostivaQueryEdit m_editParent;
    QString m_strCode;
    QString m_strName;
    QString m_strParent;
    bool m_bRoot = false; // the department edited is the root of the tree
    QLineEdit* m_pCode;
    QLineEdit* m_pName;
};

inline const QString kInvalidParentDepartment = QStringLiteral("无效的上级部门。");
