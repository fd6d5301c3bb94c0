#pragma once
// Adds or changes one room: number, building, beds, kind (male, female, family) and remark.
// The right to edit the estate is tested when saving, not when opening.
#include "estate/BasePopDialog.h"
#include "estate/editors/EstateRecord.h"

class QComboBox;
class QLineEdit;

class CRoomAeDlg_HsA : public CBasePopDialog, public CEstateLookupOwner {
    Q_OBJECT
public:
    enum {
        IDD = 22202,
        IDC_CODE = 22205,
        IDC_NAME = 22206,
        IDC_REMARK = 22207,
        IDC_BUILDING = 22208,
        IDC_BEDS = 22210,
        IDC_SEX = 22214
    };

    explicit CRoomAeDlg_HsA(QWidget* pParent = nullptr);
    ~CRoomAeDlg_HsA() override;

    bool IsEditPurview();
    // The lookup edit's button: the chooser.
    void OnButtonBuilding();

    long m_nBuildingID = -1; // the room's building
    long m_nID = -1;         // -1: a new room; after an add the new one's id

    CHostivaQueryEdit& BuildingEdit() { return m_editBuilding; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    CHostivaQueryEdit m_editBuilding;
    QString m_strCode;
    QString m_strName; // never loaded: a room is always written with an empty name
    QString m_strRemark;
    QString m_strBuilding;
    QString m_strBeds;
    int m_nSex = -1;
    QLineEdit* m_pCode;
    QLineEdit* m_pName;
    QLineEdit* m_pRemark;
    QLineEdit* m_pBeds;
    QComboBox* m_pSex;
};
