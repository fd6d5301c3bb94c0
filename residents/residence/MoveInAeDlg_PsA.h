#pragma once
// Puts a person into a bed of a room from a date on: a new stay, or the move-in data of an
// existing one (preset by its id, or by a room and bed that hold an open stay).
#include "foundation/domainctrl/HostivaQueryEdit.h"
#include "residents/residence/ResidenceEditor.h"

#include <QDateTime>

class CLinkStatic;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;

class CMoveInAeDlg_PsA : public CResidenceEditor, public IHostivaQueryEdit {
    Q_OBJECT
public:
    enum {
        IDD = 22700,
        IDC_PERSON = 22700,
        IDC_DATE = 22701,
        IDC_ROOM = 22702,
        IDC_BED = 22705,
        IDC_REMARK = 22714,
        IDC_ADD_PERSON = 22716
    };

    explicit CMoveInAeDlg_PsA(QWidget* pParent = nullptr);
    ~CMoveInAeDlg_PsA() override;

    void UpdateBedComboBox(int nBeds, int nSelBed);

    void OnButtonPerson();
    void OnButtonRoom();
    void OnStaticAddPerson();

    void On_HostivaQueryEdit_SelPopItem(CHostivaQueryEdit*, long) override {}
    void On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) override;

    short m_nBed = -1;   // the stay's bed, from 0; a caller may preset it with the room
    long m_nID = -1;     // the stay; below 1 a new one, after an add its nID
    long m_nRoomID = -1; // the room

    CHostivaQueryEdit& PersonEdit() { return m_editPerson; }
    CHostivaQueryEdit& RoomEdit() { return m_editRoom; }
    long PersonID() const { return m_nPersonID; }
    QDateTime MoveInDate() const { return m_dtIn; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    // Step 6 of the opening: the stay named by m_nID, or the open stay of the preset bed.
    bool LoadStay();
    void LoadRoom();
    void ShowPerson(long nPersonID, const QString& text);

    CLinkStatic* m_pAddPerson;
    CHostivaQueryEdit m_editRoom;
    CHostivaQueryEdit m_editPerson;
    QComboBox* m_pBeds;
    QDateTimeEdit* m_pDate;
    QLineEdit* m_pRemark;
    QString m_strPerson;
    QString m_strRoom;
    QDateTime m_dtIn;
    QString m_strRemark;
    long m_nPersonID = -1;
};
