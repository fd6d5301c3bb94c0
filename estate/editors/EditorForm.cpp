#include "estate/editors/EditorForm.h"

#include "estate/BasePopDialog.h"

#include <QLabel>

namespace {
constexpr int kFormTop = CBasePopDialog::kCaptionBottom + 12; // pixels
}

CEditorForm::CEditorForm(CBasePopDialog& dialog)
    : m_dialog(dialog), m_units(platform::BaseUnitsOf(dialog.font())) {}

QRect CEditorForm::Rect(int x, int y, int w, int h) const {
    return platform::DluRect(x, y, w, h, m_units).translated(0, kFormTop);
}

QLabel* CEditorForm::AddLabel(const QString& text, int x, int y, int w) {
    auto* label = new QLabel(text, &m_dialog);
    label->setGeometry(Rect(x, y + 2, w, 8));
    return label;
}

QLabel* CEditorForm::AddRow(const QString& label, QWidget* control, int id, int y) {
    QLabel* added = AddLabel(label, 10, y, 40);
    Place(control, id, 52, y, 150);
    return added;
}

void CEditorForm::Place(QWidget* control, int id, int x, int y, int w, int h) {
    control->setParent(&m_dialog);
    control->setGeometry(Rect(x, y, w, h));
    if (id != 0)
        m_dialog.Controls().Bind(id, control);
}

void CEditorForm::SetSize(int w, int h) {
    const QRect r = Rect(0, 0, w, h);
    m_dialog.setFixedSize(r.width(), r.y() + r.height());
}

bool RefuseOn(CBasePopDialog& dialog, const QString& text, int focusID) {
    platform::MessageBox(&dialog, text);
    if (QWidget* control = dialog.GetDlgItem(focusID))
        control->setFocus(Qt::OtherFocusReason);
    return false;
}
