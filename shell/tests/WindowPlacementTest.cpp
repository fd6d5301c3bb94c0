/*
 * Checks how a saved window rectangle is fitted to the screen, read from an ini file and written
 * back. The fitting cases use plain numbers, while the file cases each get a temporary folder
 * whose ini file exists only once keys are written. Reading and fitting are separate steps: a
 * rectangle read from the file may still lie partly off the screen.
 */
#include "shell/WindowPlacement.h"
#include "platform/IniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
constexpr int kSx = 1280;
constexpr int kSy = 800;
} // namespace

// An edge that sticks out moves the opposite edge by the same amount: with right at 1500 on a 1280
// screen both edges shift by 220, so 700..1500 becomes 480..1280. Only a side longer than the
// screen is shortened.
TEST(WindowPlacement, RectanglesOffTheScreenAreShiftedBackKeepingTheirSize) {
    struct Case {
        const char* name;
        WindowEdges in, out;
    } cases[] = {
        {"inside stays", {100, 50, 900, 650}, {100, 50, 900, 650}},
        {"left of the screen", {-120, 50, 680, 650}, {0, 50, 800, 650}},
        {"above the screen", {100, -30, 900, 570}, {100, 0, 900, 600}},
        {"right of the screen", {700, 50, 1500, 650}, {480, 50, 1280, 650}},
        {"below the screen", {100, 500, 900, 1100}, {100, 200, 900, 800}},
        {"off two corners", {-50, 400, 750, 1000}, {0, 200, 800, 800}},
        {"wider than the screen is cut to it", {-100, 0, 1500, 600}, {0, 0, 1280, 600}},
        {"taller than the screen is cut to it", {0, 10, 600, 1000}, {0, 0, 600, 800}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitOnScreen(c.in, kSx, kSy), c.out) << c.name;
}

class PlacementFile : public testing::Test {
protected:
    // Must stay declared before ini, whose initialiser asks it for the path.
    QTemporaryDir dir;
    QString ini = dir.filePath("Hostiva.ini");
    // Opening for writing truncates, so a second call replaces all earlier keys. The file is
    // closed when f goes out of scope, before the placement is read.
    void Keys(const QString& text) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
};

TEST_F(PlacementFile, NoKeysOpenTheTemplateSizeCentred) {
    const WindowPlacement p = ReadWindowPlacement(ini, 853, 645, kSx, kSy);
    EXPECT_FALSE(p.fullScreen);
    // Halves are rounded down: (1280 - 853) / 2 gives 213 and (800 - 645) / 2 gives 77. Right and
    // bottom add the size, 1066 and 722.
    EXPECT_EQ(p.normal, (WindowEdges{213, 77, 1066, 722}));
    EXPECT_FALSE(QFile::exists(ini));
}

TEST_F(PlacementFile, MissingOrDamagedKeysTakeTheCentredDefaults) {
    Keys("[Window]\nleft=10\nright=abc\n");
    // right reads 0, which makes no window: the whole rectangle is the centred one.
    EXPECT_EQ(ReadWindowPlacement(ini, 800, 600, kSx, kSy).normal,
              (WindowEdges{240, 100, 1040, 700}));
    // The missing left and right take the centred 240 and 1040, while the valid top and bottom are
    // kept.
    Keys("[Window]\ntop=20\nbottom=520\n");
    EXPECT_EQ(ReadWindowPlacement(ini, 800, 600, kSx, kSy).normal,
              (WindowEdges{240, 20, 1040, 520}));
}

TEST_F(PlacementFile, FullScreenKeepsTheSavedNormalRectangle) {
    Keys("[Window]\nFullScreen=1\nleft=-20\ntop=30\nright=620\nbottom=530\n");
    const WindowPlacement p = ReadWindowPlacement(ini, 800, 600, kSx, kSy);
    EXPECT_TRUE(p.fullScreen);
    EXPECT_EQ(p.normal, (WindowEdges{-20, 30, 620, 530}));
}

TEST_F(PlacementFile, WrittenPlacementReadsBackTheSame) {
    const WindowPlacement saved{true, {15, 25, 915, 725}};
    WriteWindowPlacement(ini, saved);
    const platform::IniFile file(ini);
    EXPECT_EQ(file.GetString("Window", "FullScreen"), "1");
    EXPECT_EQ(file.GetString("Window", "right"), "915");
    // The default size of 100 by 100 differs from the saved one, so equal edges can only come from
    // the file.
    const WindowPlacement read = ReadWindowPlacement(ini, 100, 100, kSx, kSy);
    EXPECT_TRUE(read.fullScreen);
    EXPECT_EQ(read.normal, saved.normal);
}
