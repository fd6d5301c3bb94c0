#pragma once
// What the two variable editors of charging templates share: a name, an expression that may
// name the template's other variables as [name] and system variables as <name>, the flag of the
// one final result, and the lists of the references that can be inserted.
#include "estate/BasePopDialog.h"

#include <QStringList>

class CMeterCFDetTable;
class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;

class CCFDetAeDlg : public CBasePopDialog {
    Q_OBJECT
public:
    enum {
        IDC_OTHER_DETS = 23709,
        IDC_SYS_PARAMS = 23710,
        IDC_NAME = 23711,
        IDC_EXPRESS = 23712,
        IDC_TARGET = 23713,
        IDC_BUTTON_OTHER_DET = 23714,
        IDC_BUTTON_SYS_PARAM = 23715
    };

    long m_nID = -1;   // the variable; below 1 adds one (and holds its id afterwards)
    long m_nCFID = -1; // its template

    QListWidget* OtherDets() const { return m_pOtherDets; }
    QListWidget* SysParams() const { return m_pSysParams; }
    QPlainTextEdit* ExpressEdit() const { return m_pExpress; }

protected:
    // detTable names the table of the variables; the system variables fill their list.
    CCFDetAeDlg(int nIDTemplate, QWidget* pParent, const char* detTable,
                QStringList systemVariables);
    ~CCFDetAeDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool SaveWith(CMeterCFDetTable& table);
    // The selected item of the list as a reference between open and close; nothing without one.
    void InsertFrom(QListWidget* list, QChar open, QChar close);

    QPushButton* m_pOtherDetButton;
    QPushButton* m_pSysParamButton;
    QListWidget* m_pOtherDets;
    QListWidget* m_pSysParams;

private:
    const char* m_detTable;
    QStringList m_systemVariables;
    QString m_strName;
    QString m_strExpress;
    bool m_bTarget = false;
    QLineEdit* m_pName;
    QPlainTextEdit* m_pExpress;
    QCheckBox* m_pTarget;
};

// A variable of a room charging template.
class CRoomCFDetAeDlg_MetA : public CCFDetAeDlg {
    Q_OBJECT
public:
    enum { IDD = 23703 };
    explicit CRoomCFDetAeDlg_MetA(QWidget* pParent = nullptr);
    ~CRoomCFDetAeDlg_MetA() override;

    void OnButtonOtherDet();
    void OnButtonSysParam();

protected:
    bool Save() override;
};

// A variable of a person charging template: the same form, without reference insertion.
class CPersonCFDetAeDlg_MetA : public CCFDetAeDlg {
    Q_OBJECT
public:
    enum { IDD = 23704 };
    explicit CPersonCFDetAeDlg_MetA(QWidget* pParent = nullptr);
    ~CPersonCFDetAeDlg_MetA() override;

protected:
    bool Save() override;
};
