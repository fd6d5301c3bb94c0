#pragma once
// The editor of one charge bill: payment date and time, the person and the room (fixed once
// the bill exists), a remark, and the certificates it collects. Choosing the pair takes every
// open certificate of the person's stays in the room; the picker narrows or widens that.
#include "controls/grid/CorvaneGrid.h"
#include "estate/BasePopDialog.h"
#include "foundation/domainctrl/HostivaQueryEdit.h"

#include <QDateTime>
#include <set>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

class CLevyxAcceptAeDlg_CCA : public CBasePopDialog, public IHostivaQueryEdit {
    Q_OBJECT
public:
    enum {
        IDD = 3002,
        IDC_REMARK = 3001,
        IDC_GRID = 3004,
        IDC_PERSON = 3005,
        IDC_ROOM = 3006,
        IDC_DATE = 3007,
        IDC_TIME = 3008,
        IDC_TOTAL = 3009,
        IDC_PICK = 3010,
    };

    explicit CLevyxAcceptAeDlg_CCA(QWidget* pParent = nullptr);
    ~CLevyxAcceptAeDlg_CCA() override;

    long m_nID = -1; // below 1: a new bill; after a new save, its id

    void On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) override;
    // Button 3010: the certificate picker.
    void OnButtonCheckCert();

    CHostivaQueryEdit& PersonEdit() { return m_editPerson; }
    CHostivaQueryEdit& RoomEdit() { return m_editRoom; }
    const std::set<long>& ChosenCertificates() const { return m_setCertID; }

    CCorvaneGrid m_grid;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    void CheckAllByRoomPerson();
    void UpdateGrid();
    bool LoadBill();
    // The person or room a bill starts with: a loaded id above 0 gives the edit its id and text,
    // or becomes -1 when the record is gone.
    void PresetLookup(CHostivaQueryEdit& edit, const char* table, long& nID, QString& text);

    CHostivaQueryEdit m_editRoom;
    CHostivaQueryEdit m_editPerson;
    QDateTime m_dtDate;
    QDateTime m_dtTime;
    QString m_strRemark;
    QString m_strPerson;
    QString m_strRoom;
    QString m_strTotal;
    long m_nPersonID = -1;
    long m_nRoomID = -1;
    std::set<long> m_setCertID;

    QDateEdit* m_pDate;
    QTimeEdit* m_pTime;
    QLineEdit* m_pRemark;
    QLineEdit* m_pTotal;
    QPushButton* m_pPick;
};
