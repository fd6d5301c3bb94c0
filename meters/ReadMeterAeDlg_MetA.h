#pragma once
// Enters one meter reading (one meter type, one room, one period) or corrects the value of a
// stored one, beside the reading before it. New readings: the caller sets m_nPeriodID,
// m_nMeterTypeID and maybe m_nRoomID; a stored one: m_nID.
#include "estate/BasePopDialog.h"
#include "foundation/domainctrl/HostivaQueryEdit.h"

class QLineEdit;

class CReadMeterAeDlg_MetA : public CBasePopDialog, public IHostivaQueryEdit {
    Q_OBJECT
public:
    enum {
        IDD = 23701,
        IDC_ROOM = 23701,
        IDC_VALUE = 23702,
        IDC_PREV_VALUE = 23703,
        IDC_METER_TYPE = 23704,
        IDC_PERIOD = 23705,
        IDC_PREV_PERIOD = 23706
    };

    explicit CReadMeterAeDlg_MetA(QWidget* pParent = nullptr);
    ~CReadMeterAeDlg_MetA() override;

    long m_nPeriodID = -1;
    long m_nMeterTypeID = -1;
    long m_nID = -1; // after an add, the new reading's id
    long m_nRoomID = -1;

    void OnButtonRoom();
    void ShowPrevReadInfo();
    void On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) override;
    void On_HostivaQueryEdit_SelPopItem(CHostivaQueryEdit*, long) override {}

    CHostivaQueryEdit& RoomEdit() { return m_editRoom; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    CHostivaQueryEdit m_editRoom;
    QString m_strRoom;
    QString m_strMeterType;
    QString m_strPeriod;
    QString m_strValue;
    QString m_strPrevValue;
    QString m_strPrevPeriod;
    QLineEdit* m_pMeterType;
    QLineEdit* m_pPeriod;
    QLineEdit* m_pValue;
    QLineEdit* m_pPrevValue;
    QLineEdit* m_pPrevPeriod;
};
