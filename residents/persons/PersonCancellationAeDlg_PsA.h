#pragma once
// Records that a person has left (the date and a remark), corrects a recorded leaving or
// undoes it. The caller names the person by m_nID; the person is shown, not chosen.
#include "estate/BasePopDialog.h"
#include "foundation/domainctrl/HostivaQueryEdit.h"

#include <QDateTime>

class QDateEdit;
class QLineEdit;

class CPersonCancellationAeDlg_PsA : public CBasePopDialog, public IHostivaQueryEdit {
    Q_OBJECT
public:
    enum {
        IDD = 22711,
        IDC_PERSON = 22700,
        IDC_DATE = 22701,
        IDC_BUTTON_PERSON = 22703,
        IDC_REMARK = 22714
    };
    static constexpr unsigned kUndoItem = 3;

    explicit CPersonCancellationAeDlg_PsA(QWidget* pParent = nullptr);
    ~CPersonCancellationAeDlg_PsA() override;

    void On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int nIndex,
                                      unsigned nID) override;
    // Item 3 "取消离职".
    void OnUndoLeaving();

    long m_nID = -1;

    CHostivaQueryEdit& PersonEdit() { return m_editPerson; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    // The person m_nID names, when there is one; hasLeft tells whether they have left.
    void LoadPerson(bool& hasLeft);

    CHostivaQueryEdit m_editPerson;
    QString m_strRemark;
    QString m_strPerson;
    QDateTime m_dtCancellation;
    QLineEdit* m_pRemark;
    QDateEdit* m_pDate;
};
