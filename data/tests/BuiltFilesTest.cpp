#include "platform/IniFile.h"

#include <QFileInfo>
#include <gtest/gtest.h>

// What the build leaves beside the program for a user to change (the README names it).
TEST(BuiltFiles, ExampleSettingsAreThereWithTheAmendmentSwitchedOn) {
    const QString ini = QStringLiteral(HOSTIVA_BIN_DIR "/ExampleData.ini");
    ASSERT_TRUE(QFileInfo::exists(ini)) << ini.toStdString();
    EXPECT_EQ(platform::IniFile(ini).GetInt(QStringLiteral("ExampleData"),
                                            QStringLiteral("AmendExample"), -1),
              1);
}
