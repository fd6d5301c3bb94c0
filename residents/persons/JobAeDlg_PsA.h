#pragma once
// Adds or changes one job: its code and name.
#include "estate/BasePopDialog.h"

class QLineEdit;

class CJobAeDlg_PsA : public CBasePopDialog {
    Q_OBJECT
public:
    enum { IDD = 22704, IDC_CODE = 22708, IDC_NAME = 22709 };

    explicit CJobAeDlg_PsA(QWidget* pParent = nullptr);
    ~CJobAeDlg_PsA() override;

    bool IsEditPurview();

    long m_nID = -1; // below 1: a new job

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    QString m_strCode;
    QString m_strName;
    QLineEdit* m_pCode;
    QLineEdit* m_pName;
};
