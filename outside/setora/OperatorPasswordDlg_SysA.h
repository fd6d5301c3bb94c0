/*
 * A modal form of three password fields; the accessors hand out the edits so that a caller can
 * fill them and run OnOK without showing the dialog.
 */
#pragma once
// Changes the password of the logged-in operator (CZTVariant::m_nOperatorID).
#include <QDialog>

class QLineEdit;

class COperatorPasswordDlg_SysA : public QDialog {
    Q_OBJECT
public:
    explicit COperatorPasswordDlg_SysA(QWidget* pParent = nullptr);
    ~COperatorPasswordDlg_SysA() override;

    int DoModal() { return exec(); }

    QLineEdit* OldEdit() const { return m_pOld; }
    QLineEdit* NewEdit() const { return m_pNew; }
    QLineEdit* RepeatEdit() const { return m_pRepeat; }

    void OnOK();

private:
    // Children of the dialog, which deletes them.
    QLineEdit* m_pOld = nullptr;
    QLineEdit* m_pNew = nullptr;
    QLineEdit* m_pRepeat = nullptr;
};
