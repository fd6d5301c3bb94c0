#pragma once
// Adds or changes one building: code, name, its district (found by a lookup edit or the
// district chooser) and remark.
#include "estate/BasePopDialog.h"
#include "estate/editors/EstateRecord.h"

class QLineEdit;

class CBuildingAeDlg_HsA : public CBasePopDialog, public CEstateLookupOwner {
    Q_OBJECT
public:
    enum {
        IDD = 22201,
        IDC_DISTRICT = 22203,
        IDC_CODE = 22205,
        IDC_NAME = 22206,
        IDC_REMARK = 22207
    };

    explicit CBuildingAeDlg_HsA(QWidget* pParent = nullptr);
    ~CBuildingAeDlg_HsA() override;

    bool IsEditPurview();
    // The lookup edit's button: the chooser.
    void OnButtonDistrict();

    long m_nDistrictID = -1; // the building's district; a caller may preset it
    long m_nID = -1;         // -1: a new building; after an add the new one's id

    CHostivaQueryEdit& DistrictEdit() { return m_editDistrict; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    CHostivaQueryEdit m_editDistrict;
    QString m_strDistrict;
    QString m_strCode;
    QString m_strName;
    QString m_strRemark;
    QLineEdit* m_pCode;
    QLineEdit* m_pName;
    QLineEdit* m_pRemark;
};
