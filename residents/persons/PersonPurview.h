#pragma once
#include <QString>

class QWidget;

// Right 6, editing the staff, of the logged-in operator. Refused: "您没有员工资料的编辑权限。"
// in a plain box, false. One body for the person and job editors and the person pages.
bool IsPersonEditPurview(QWidget* parent);

inline const QString kNoPersonEditRight = QStringLiteral("您没有员工资料的编辑权限。");
