#pragma once
// Lays a dialog out as its template says, in dialog units of the application font: the
// dialog's fixed size and caption, and each control at its place under its control id.
#include "platform/ControlIds.h"
#include "platform/DialogUnits.h"

#include <QString>

class QDialog;
class QPushButton;
class QWidget;

class DialogTemplate {
public:
    // Control ids the templates share.
    static constexpr int kGridId = 20000;
    static constexpr int kTreeId = 20001;
    static constexpr int kFindFieldId = 20002;
    static constexpr int kFindTextId = 20003;
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;

    DialogTemplate(QDialog& dialog, platform::ControlIds& ids, int width, int height);

    // Places the control (made a child of the dialog) and binds it to its id.
    void Place(QWidget* control, int id, int x, int y, int width, int height);
    // "确定" (the default button) and "取消", both 50 x 14, on one line.
    void AddOkCancel(int okX, int cancelX, int y, const QString& okText = QStringLiteral("确定"),
                     const QString& cancelText = QStringLiteral("取消"));
    // The search row of the list templates ("查找字段", a sorted drop-down 20002, "包含内容",
    // edit 20003); derived choosers fill and read it.
    void AddSearchRow(bool visible);

private:
    QDialog& m_dialog;
    platform::ControlIds& m_ids;
    platform::DialogBaseUnits m_units;
};
