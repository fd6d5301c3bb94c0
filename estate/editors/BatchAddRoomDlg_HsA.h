#pragma once
// Adds a series of rooms to one building in one save, all or none: the room numbers are a
// prefix and each number or letter of a range; every room gets the same beds, kind and remark.
#include "estate/BasePopDialog.h"
#include "estate/editors/EstateRecord.h"

class QComboBox;
class QLineEdit;

class CBatchAddRoomDlg_HsA : public CBasePopDialog, public CEstateLookupOwner {
    Q_OBJECT
public:
    enum {
        IDD = 22203,
        IDC_REMARK = 22207,
        IDC_BUILDING = 22208,
        IDC_BEDS = 22210,
        IDC_PREFIX = 22211,
        IDC_START = 22212,
        IDC_END = 22213,
        IDC_SEX = 22214
    };

    explicit CBatchAddRoomDlg_HsA(QWidget* pParent = nullptr);
    ~CBatchAddRoomDlg_HsA() override;

    bool IsEditPurview();
    // The lookup edit's button: the chooser.
    void OnButtonBuilding();

    long m_nBuildingID = -1;

    CHostivaQueryEdit& BuildingEdit() { return m_editBuilding; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    CHostivaQueryEdit m_editBuilding;
    QString m_strRemark;
    QString m_strEnd;
    QString m_strPrefix;
    QString m_strStart;
    QString m_strBuilding;
    QString m_strBeds;
    int m_nSex = -1;
    QLineEdit* m_pRemark;
    QLineEdit* m_pEnd;
    QLineEdit* m_pPrefix;
    QLineEdit* m_pStart;
    QLineEdit* m_pBeds;
    QComboBox* m_pSex;
};
