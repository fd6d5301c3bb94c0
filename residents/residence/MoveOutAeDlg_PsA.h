#pragma once
// Ends a stay with its move-out date and remark. Without a preset the open stay is found by its
// resident or its room; a preset stay fixes both, and then also serves to correct the move-out
// of a stay that has already ended.
#include "foundation/domainctrl/HostivaQueryEdit.h"
#include "residents/residence/ResidenceEditor.h"
#include "residents/residence/StayLookupPair.h"

#include <QDateTime>

class QDateTimeEdit;
class QLineEdit;

class CMoveOutAeDlg_PsA : public CResidenceEditor, public IHostivaQueryEdit {
    Q_OBJECT
public:
    enum {
        IDD = 22701,
        IDC_PERSON = 22700,
        IDC_DATE = 22701,
        IDC_ROOM = 22702,
        IDC_BED = 22707,
        IDC_REMARK = 22714
    };

    explicit CMoveOutAeDlg_PsA(QWidget* pParent = nullptr);
    ~CMoveOutAeDlg_PsA() override;

    void OnButtonPerson();
    void OnButtonRoom();

    void On_HostivaQueryEdit_SelPopItem(CHostivaQueryEdit*, long) override {}
    void On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) override;

    long m_nID = -1; // the stay to end; a caller may preset it

    CHostivaQueryEdit& PersonEdit() { return m_editPerson; }
    CHostivaQueryEdit& RoomEdit() { return m_editRoom; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    // The stay the caller preset; one that is gone is said so.
    void LoadPresetStay();

    CHostivaQueryEdit m_editRoom;
    CHostivaQueryEdit m_editPerson;
    QString m_strPerson;
    QString m_strRoom;
    short m_nShownBed = 0; // the stay's bed + 1; 0 while no stay is named
    QDateTime m_dtOut;
    QString m_strRemark;
    QDateTimeEdit* m_pDate;
    QLineEdit* m_pBed;
    QLineEdit* m_pRemark;
    CStayLookupPair m_lookups;
};
