#pragma once
// The product's settings that the main window and the about box show.
#include <QString>

namespace product {

inline QString DisplayName() {
    return QStringLiteral("Hostiva 宿舍管理系统");
}
inline QString Name() {
    return QStringLiteral("Hostiva 宿舍管理系统");
}
inline QString Notice() {
    return QStringLiteral("本软件受著作权法保护，未经许可不得复制或分发。");
}
inline QString HomePage() {
    return QStringLiteral("https://hostiva.example.org");
}
inline QString FirstMail() {
    return QStringLiteral("support@hostiva.example.org");
}
inline QString SecondMail() {
    return QStringLiteral("sales@hostiva.example.org");
}

} // namespace product
