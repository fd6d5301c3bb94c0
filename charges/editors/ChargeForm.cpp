#include "charges/editors/ChargeForm.h"

#include "estate/BasePopDialog.h"

#include <QLabel>

namespace {
constexpr int kFormTop = CBasePopDialog::kCaptionBottom + 10; // pixels
}

CChargeForm::CChargeForm(CBasePopDialog& dialog)
    : m_dialog(dialog), m_units(platform::BaseUnitsOf(dialog.font())) {}

QRect CChargeForm::Rect(int x, int y, int w, int h) const {
    return platform::DluRect(x, y, w, h, m_units).translated(0, kFormTop);
}

QLabel* CChargeForm::AddLabel(const QString& text, int x, int y, int w) {
    auto* label = new QLabel(text, &m_dialog);
    label->setGeometry(Rect(x, y + 2, w, 8));
    return label;
}

void CChargeForm::Place(QWidget* control, int id, int x, int y, int w, int h) {
    control->setParent(&m_dialog);
    control->setGeometry(Rect(x, y, w, h));
    if (id != 0)
        m_dialog.Controls().Bind(id, control);
}

void CChargeForm::SetSize(int w, int h) {
    const QRect r = Rect(0, 0, w, h);
    m_dialog.setFixedSize(r.width(), r.y() + r.height());
}
