// Hostiva: the hostels of a school or a company, one operator on one data set per run.
#include "shell/HostivaApp.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hostiva"));
    // The screens are Chinese: a family that has the glyphs.
    if (QFontDatabase::families().contains(QStringLiteral("WenQuanYi Micro Hei")))
        QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    CHostivaApp theApp;
    theApp.InitInstance();
    return 0;
}
