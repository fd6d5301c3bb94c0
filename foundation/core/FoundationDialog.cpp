#include "foundation/core/FoundationDialog.h"

#include "platform/MessageBox.h"

CFoundationDialog::CFoundationDialog(QWidget* parent) : QDialog(parent) {}

CFoundationDialog::~CFoundationDialog() = default;

int CFoundationDialog::DoModal() {
    EnsureInitialised();
    return exec() == platform::IDOK ? platform::IDOK : platform::IDCANCEL;
}

void CFoundationDialog::EnsureInitialised() {
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    OnInitDialog();
}

void CFoundationDialog::showEvent(QShowEvent* event) {
    EnsureInitialised();
    QDialog::showEvent(event);
}

void CFoundationDialog::OnOK() {
    done(platform::IDOK);
}

void CFoundationDialog::OnCancel() {
    done(platform::IDCANCEL);
}

void CFoundationDialog::accept() {
    OnOK();
}

void CFoundationDialog::reject() {
    OnCancel();
}
