/*
 * Checks that the interface turns Chinese through two routes. The first test keeps an
 * InterfaceLanguage object in a block and compares Qt's default locale, translations and folder
 * type inside the block and after it. The second sets environment variables, calls
 * SetSystemLocaleToInterfaceLanguage and reads them back, then puts the saved values in place
 * again, since the environment is shared by the whole process.
 */
#include "shell/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileIconProvider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(InterfaceLanguage, QtTextsAndFormatsAreChineseWhileItLives) {
    const QDateTime modified(QDate(2026, 12, 19), QTime(7, 0, 8));
    QTemporaryDir dir;
    {
        const InterfaceLanguage language;
        EXPECT_EQ(QLocale().language(), QLocale::Chinese);
        // The short format drops the seconds and pads the hour: 7:00:08 becomes 07:00.
        EXPECT_EQ(QLocale().toString(modified, QLocale::ShortFormat),
                  QStringLiteral("2026/12/19 07:00"));
        // The file dialog's buttons, its column heads and the kind of a folder.
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("保存(&S)"));
        EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Date Modified"),
                  QStringLiteral("修改日期"));
        EXPECT_EQ(QFileIconProvider().type(QFileInfo(dir.path())), QStringLiteral("文件夹"));
    }
    EXPECT_NE(QLocale().language(), QLocale::Chinese);
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(dir.path())), QStringLiteral("Folder"));
}

TEST(InterfaceLanguage, SystemLocaleOfTheEnvironmentBecomesChineseEvenUnderLcAll) {
    const char* const names[] = {"LC_ALL",      "LANG",        "LC_TIME",        "LC_NUMERIC",
                                 "LC_MESSAGES", "LC_MONETARY", "LC_MEASUREMENT", "LANGUAGE"};
    std::vector<std::pair<QByteArray, bool>> saved;
    // qgetenv gives an empty array for an unset variable as well as for an empty one, so the flag
    // is kept beside the value.
    for (const char* name : names)
        saved.emplace_back(qgetenv(name), qEnvironmentVariableIsSet(name));
    // LC_ALL overrides LANG and the single categories. With LANG unset, the UTF-8 value expected
    // in it below can't be a leftover of the session.
    qputenv("LC_ALL", "en_US.UTF-8");
    qunsetenv("LANG");
    SetSystemLocaleToInterfaceLanguage();
    EXPECT_FALSE(qEnvironmentVariableIsSet("LC_ALL"));
    EXPECT_EQ(qgetenv("LANG"), "en_US.UTF-8"); // the character set of the session stays
    EXPECT_EQ(qgetenv("LC_TIME"), "zh_CN.UTF-8");
    EXPECT_EQ(qgetenv("LC_MESSAGES"), "zh_CN.UTF-8");
    EXPECT_EQ(qgetenv("LANGUAGE"), "zh_CN");
    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved[i].second)
            qputenv(names[i], saved[i].first);
        else
            qunsetenv(names[i]);
    }
}
