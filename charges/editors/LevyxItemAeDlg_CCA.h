#pragma once
// Adds or changes one charge item: its name and remark.
#include "estate/BasePopDialog.h"

class QLineEdit;

class CLevyxItemAeDlg_CCA : public CBasePopDialog {
    Q_OBJECT
public:
    enum { IDD = 3000, IDC_NAME = 3000, IDC_REMARK = 3001 };

    explicit CLevyxItemAeDlg_CCA(QWidget* pParent = nullptr);
    ~CLevyxItemAeDlg_CCA() override;

    long m_nID = -1; // below 1: a new item; after an add the new one's id

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    QString m_strName;
    QString m_strRemark;
    QLineEdit* m_pName;
    QLineEdit* m_pRemark;
};
