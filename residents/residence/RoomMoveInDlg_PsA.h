#pragma once
// Fills the free beds of one room in one go: one person slot per bed (at most twelve), the
// occupied beds shown read-only with their residents, one stay written per named person, all
// in one transaction that the first refusal rolls back.
#include "estate/BasePopDialog.h"
#include "foundation/domainctrl/HostivaQueryEdit.h"

#include <QDateTime>
#include <array>

class QDateTimeEdit;
class QLabel;
class QLineEdit;

class CRoomMoveInDlg_PsA : public CBasePopDialog, public IHostivaQueryEdit {
    Q_OBJECT
public:
    static constexpr int kSlots = 12;
    enum { IDD = 22712, IDC_DATE = 22701, IDC_ROOM = 22702, IDC_REMARK = 22714 };
    // The edit and label ids of each slot; slot i is stored bed i.
    static constexpr std::array<int, kSlots> kSlotEditIDs = {
        22743, 22745, 22747, 22749, 22751, 22753, 22755, 22757, 22759, 22761, 22763, 22765};
    static constexpr std::array<int, kSlots> kSlotLabelIDs = {
        22767, 22769, 22768, 22770, 22771, 22772, 22773, 22774, 22775, 22776, 22777, 22778};

    explicit CRoomMoveInDlg_PsA(QWidget* pParent = nullptr);
    ~CRoomMoveInDlg_PsA() override;

    void On_HostivaQueryEdit_SelPopItem(CHostivaQueryEdit*, long) override {}
    void On_HostivaQueryEdit_Changed(CHostivaQueryEdit* pEdit, long nID) override;
    // The lookup button of a slot: the person chooser for that slot.
    void OnButtonSlot(int nSlot);

    long m_nRoomID = -1; // the room to fill; the caller sets it
    QString m_strRoom;   // the room as shown; the caller sets it

    CHostivaQueryEdit& SlotEdit(int nSlot) { return *m_edits[nSlot]; }
    long SlotPersonID(int nSlot) const { return m_personIDs[nSlot]; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    void HideSlotsFrom(int nBeds);
    void FitToBeds(int nBeds);
    void LoadOccupants();
    // Slots that name one person twice: refused with their bed numbers before anything is
    // written. True when every person is named once.
    bool CheckEachPersonOnce();

    std::array<long, kSlots> m_personIDs;
    std::array<CHostivaQueryEdit*, kSlots> m_edits{}; // children of the dialog
    std::array<QLabel*, kSlots> m_labels{};
    std::array<QString, kSlots> m_texts;
    QDateTime m_dtIn;
    QString m_strRemark;
    QDateTimeEdit* m_pDate;
    QLineEdit* m_pRoom;
    QLineEdit* m_pRemark;
};
