#pragma once
// Adds or changes one person: code, name, sex, department, job, telephone, native place,
// identity number and remark. A caller may preset the department and the job of a new person;
// after a successful add m_nID holds the new person's nID.
#include "estate/BasePopDialog.h"
#include "foundation/domainctrl/HostivaQueryEdit.h"

class QComboBox;
class QLineEdit;

class CPersonAeDlg_PsA : public CBasePopDialog, public IHostivaQueryEdit {
    Q_OBJECT
public:
    enum {
        IDD = 22703,
        IDC_CODE = 22708,
        IDC_NAME = 22709,
        IDC_DEPARTMENT = 22713,
        IDC_REMARK = 22714,
        IDC_JOB = 22719,
        IDC_SEX = 22720,
        IDC_IDENTCODE = 22731,
        IDC_TEL = 22732,
        IDC_NATIVE = 22733
    };

    explicit CPersonAeDlg_PsA(QWidget* pParent = nullptr);
    ~CPersonAeDlg_PsA() override;

    bool IsEditPurview();
    void OnButtonDepartment();
    void OnButtonJob();

    void On_HostivaQueryEdit_SelPopItem(CHostivaQueryEdit* pEdit, long nID) override;
    void On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) override;

    long m_nJobID = -1;    // -1: none
    long m_nDepartID = -1; // -1: none; saving then puts the person under the root department
    long m_nID = -1;       // below 1: a new person

    CHostivaQueryEdit& DepartmentEdit() { return m_editDepartment; }
    CHostivaQueryEdit& JobEdit() { return m_editJob; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    bool LoadPerson();
    // The department the person is saved under, or false after refusing the typed text.
    bool DepartmentToSave(long& nDepartID);

    CHostivaQueryEdit m_editJob;
    CHostivaQueryEdit m_editDepartment;
    QString m_strCode;
    QString m_strName;
    QString m_strDepartment;
    QString m_strRemark;
    QString m_strJob;
    int m_nSex = -1;
    QString m_strIdentCode;
    QString m_strNative;
    QString m_strTel;

    QLineEdit* m_pCode;
    QLineEdit* m_pName;
    QComboBox* m_pSex;
    QLineEdit* m_pTel;
    QLineEdit* m_pNative;
    QLineEdit* m_pIdentCode;
    QLineEdit* m_pRemark;
};

inline const QString kInvalidDepartment = QStringLiteral("无效的部门。");
