#pragma once
// A new room charging template: its meter type and name. OK stores it and closes; a refusal
// keeps the dialog open with the focus on the refused field.
#include "platform/ControlIds.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

class CRoomCFAeDlg_MetA : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 23706, IDC_METER_TYPE = 23718, IDC_NAME = 23719 };

    explicit CRoomCFAeDlg_MetA(QWidget* pParent = nullptr);
    ~CRoomCFAeDlg_MetA() override;

    int DoModal(); // IDOK once the template is stored, else IDCANCEL
    void OnOK();

    long m_nMeterTypeID = -1; // preset choice; after OK the template's meter type
    long m_nID = -1;          // after OK the new template's id

    QComboBox* MeterTypeBox() const { return m_pMeterType; }
    QLineEdit* NameEdit() const { return m_pName; }

private:
    void OnInitDialog();

    platform::ControlIds m_controls;
    QComboBox* m_pMeterType;
    QLineEdit* m_pName;
};
