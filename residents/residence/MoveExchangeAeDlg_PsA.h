#pragma once
// Moves a resident from the bed of an open stay into another room and bed on one date: the old
// stay ends and the new one begins in one locked transaction, so that nobody is left half
// moved. A caller may preset a room and bed: an open stay there is the one to move, otherwise
// that bed is where the resident goes.
#include "foundation/domainctrl/HostivaQueryEdit.h"
#include "residents/residence/ResidenceEditor.h"
#include "residents/residence/StayLookupPair.h"

#include <QDateTime>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;

class CMoveExchangeAeDlg_PsA : public CResidenceEditor, public IHostivaQueryEdit {
    Q_OBJECT
public:
    enum {
        IDD = 22707,
        IDC_PERSON = 22700,
        IDC_DATE = 22701,
        IDC_REMARK = 22714,
        IDC_IN_ROOM = 22734,
        IDC_IN_BED = 22735,
        IDC_OUT_ROOM = 22738,
        IDC_OUT_BED = 22739
    };

    explicit CMoveExchangeAeDlg_PsA(QWidget* pParent = nullptr);
    ~CMoveExchangeAeDlg_PsA() override;

    void OnButtonPerson();
    void OnButtonInRoom();
    void OnButtonOutRoom();

    void On_HostivaQueryEdit_SelPopItem(CHostivaQueryEdit*, long) override {}
    void On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) override;

    long m_nRoomID = -1; // preset room
    short m_nBed = -1;   // preset bed of that room, from 0

    long OutStayID() const { return m_nOutID; }
    long InRoomID() const { return m_nInRoomID; }
    long InStayID() const { return m_nInID; }
    CHostivaQueryEdit& PersonEdit() { return m_editPerson; }
    CHostivaQueryEdit& OutRoomEdit() { return m_editOutRoom; }
    CHostivaQueryEdit& InRoomEdit() { return m_editInRoom; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    void LoadPreset();
    void FillNewBeds(int nBeds, int nSelBed);

    long m_nOutID = -1;
    long m_nInID = -1;
    long m_nInRoomID = -1;
    short m_nInBed = -1;
    QComboBox* m_pInBeds;
    CHostivaQueryEdit m_editPerson;
    CHostivaQueryEdit m_editOutRoom;
    CHostivaQueryEdit m_editInRoom;
    QString m_strOutRoom;
    short m_nShownOutBed = 0;
    QString m_strPerson;
    QDateTime m_dtDate;
    QString m_strRemark;
    QString m_strInRoom;
    QDateTimeEdit* m_pDate;
    QLineEdit* m_pOutBed;
    QLineEdit* m_pRemark;
    CStayLookupPair m_lookups;
};
