#pragma once
#include <QString>

class QWidget;

// Right 4, editing the estate, of the logged-in operator. Refused: "您没有房产资料的编辑权限。"
// in a plain box, false. One body for the estate editors and the estate pages.
bool IsEstateEditPurview(QWidget* parent);

inline const QString kNoEstateEditRight = QStringLiteral("您没有房产资料的编辑权限。");
