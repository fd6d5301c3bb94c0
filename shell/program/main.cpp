// Hostiva: the hostels of a school or a company, one operator on one data set per run.
#include "shell/HostivaApp.h"
#include "shell/InterfaceLanguage.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

int main(int argc, char** argv) {
    SetSystemLocaleToInterfaceLanguage();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hostiva"));
    // The screens are Chinese: a family that has the glyphs, and Qt's own texts ("是", "否",
    // "取消", the file dialog) and formats in Chinese too.
    if (QFontDatabase::families().contains(QStringLiteral("WenQuanYi Micro Hei")))
        QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    const InterfaceLanguage language;
    CHostivaApp theApp;
    theApp.InitInstance();
    return 0;
}
