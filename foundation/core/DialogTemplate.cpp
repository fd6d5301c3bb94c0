/*
 * Sets up a dialog's font, size and caption, then places controls measured in dialog units and
 * binds them to ids. The constructor must fix the font and base units first, because Place scales
 * every control by them; the button and search rows are built on Place.
 */
#include "foundation/core/DialogTemplate.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DialogTemplate::DialogTemplate(QDialog& dialog, platform::ControlIds& ids, int width, int height)
    : m_dialog(dialog), m_ids(ids) {
    // Must come before the units are taken, since they are derived from the dialog's font.
    dialog.setFont(QApplication::font());
    m_units = platform::BaseUnitsOf(dialog.font());
    dialog.setWindowTitle(QStringLiteral("Dialog"));
    dialog.setFixedSize(platform::DluRect(0, 0, width, height, m_units).size());
}

void DialogTemplate::Place(QWidget* control, int id, int x, int y, int width, int height) {
    control->setParent(&m_dialog);
    control->setGeometry(platform::DluRect(x, y, width, height, m_units));
    // Id 0 marks a control nobody looks up, such as a label; it gets no name and no binding.
    if (id != 0) {
        control->setObjectName(QString::number(id));
        m_ids.Bind(id, control);
    }
}

void DialogTemplate::AddOkCancel(int okX, int cancelX, int y, const QString& okText,
                                 const QString& cancelText) {
    auto* ok = new QPushButton(okText);
    auto* cancel = new QPushButton(cancelText);
    ok->setDefault(true);
    Place(ok, kOkId, okX, y, 50, 14);
    Place(cancel, kCancelId, cancelX, y, 50, 14);
    QObject::connect(ok, &QPushButton::clicked, &m_dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &m_dialog, &QDialog::reject);
}

void DialogTemplate::AddSearchRow(bool visible) {
    auto* fieldLabel = new QLabel(QStringLiteral("查找字段"));
    auto* field = new QComboBox;
    auto* textLabel = new QLabel(QStringLiteral("包含内容"));
    auto* text = new QLineEdit;
    field->setEditable(true);
    field->setInsertPolicy(QComboBox::InsertAlphabetically);
    Place(fieldLabel, 0, 129, 10, 36, 8);
    Place(field, kFindFieldId, 167, 7, 48, 14);
    Place(textLabel, 0, 223, 10, 33, 8);
    Place(text, kFindTextId, 258, 7, 83, 14);
    // A hidden row is still created and bound, so its ids resolve either way. This comes after
    // Place because setParent itself hides a widget.
    for (QWidget* w : {static_cast<QWidget*>(fieldLabel), static_cast<QWidget*>(field),
                       static_cast<QWidget*>(textLabel), static_cast<QWidget*>(text)})
        w->setVisible(visible);
}
