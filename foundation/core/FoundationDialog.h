#pragma once
// The dialog base of the foundation's choosers and viewers: a set-up run once before the
// dialog first shows (DoModal, exec or show), OK and Cancel as overridable handlers, the
// results IDOK and IDCANCEL, and the controls by their template ids.
#include "platform/ControlIds.h"

#include <QDialog>

class CFoundationDialog : public QDialog {
    Q_OBJECT
public:
    explicit CFoundationDialog(QWidget* parent);
    ~CFoundationDialog() override;

    // Runs the dialog modally; IDOK or IDCANCEL (Esc and the close box give IDCANCEL).
    virtual int DoModal();
    QWidget* GetDlgItem(int id) const { return m_controls.Get(id); }

    // The default button and Enter lead to OnOK; Esc, the close box and "取消" to OnCancel.
    void accept() override;
    void reject() override;

protected:
    // A derived dialog calls its base's first.
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK();
    virtual void OnCancel();

    void showEvent(QShowEvent* event) override;

    platform::ControlIds m_controls;

private:
    void EnsureInitialised();
    bool m_bInitialised = false;
};
