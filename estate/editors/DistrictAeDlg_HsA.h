#pragma once
// Adds or changes one district: code, name and remark.
#include "estate/BasePopDialog.h"

class QLineEdit;

class CDistrictAeDlg_HsA : public CBasePopDialog {
    Q_OBJECT
public:
    enum { IDD = 22200, IDC_CODE = 22205, IDC_NAME = 22206, IDC_REMARK = 22207 };

    explicit CDistrictAeDlg_HsA(QWidget* pParent = nullptr);
    ~CDistrictAeDlg_HsA() override;

    bool IsEditPurview();

    long m_nID = -1; // -1: a new district; after an add the new one's id

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    QString m_strCode;
    QString m_strName;
    QString m_strRemark;
    QLineEdit* m_pCode;
    QLineEdit* m_pName;
    QLineEdit* m_pRemark;
};
