/*
 * Follows the shared application state through its life: the values after construction, what
 * Create loads from the program folder and draws, and what Destroy releases. The fixture points
 * the program folder at an empty temporary folder, so a settings file exists only where a test
 * writes one. Most tests use an object of their own; one works on the process-wide instance. The
 * toolbar pictures are also judged by their pixels, for being visible and about equally strong.
 */
#include "foundation/core/ZTVariant.h"
#include "foundation/core/ToolbarImage.h"
#include "platform/AppPath.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// The program folder has to be redirected before Create is called, since that is when the
// application path and Ado.ini are read.
class ZTVariantTest : public testing::Test {
protected:
    void SetUp() override { platform::SetProgramFolderForTests(dir_.path()); }
    void TearDown() override { platform::SetProgramFolderForTests(QString()); }
    // Must come before Create. The file is closed, and so written out, when f leaves scope at the
    // end of this function.
    void WriteAdoIni(const QByteArray& text) {
        QFile f(dir_.filePath("Ado.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir_;
};

// Constructing the object allocates nothing: connection, recordset and bitmaps stay empty until
// Create. Operator -1 means that nobody is logged in.
TEST_F(ZTVariantTest, StartsWithNobodyLoggedInAndNoDatabaseKind) {
    CZTVariant v;
    EXPECT_EQ(v.m_nOperatorID, -1);
    EXPECT_TRUE(v.m_strDataPath.isEmpty());
    EXPECT_EQ(v.m_strCatalog, "hostiva");
    EXPECT_EQ(v.m_nDbType, 0);
    EXPECT_FALSE(v.m_pConnection);
    EXPECT_FALSE(v.m_pRecordset);
    EXPECT_FALSE(v.m_bmpToolbarBack);
}

// First without a file, where the user falls back to "sa" and server and password stay empty; then
// with a file that leaves out the user, which still falls back.
TEST_F(ZTVariantTest, ReadsTheSqlServerSettingsOfAdoIniWithTheirDefaults) {
    {
        CZTVariant v;
        v.Create(); // no Ado.ini
        // The path ends in a slash, so file names can be appended directly.
        EXPECT_EQ(v.m_strAppPath, dir_.path() + '/');
        EXPECT_EQ(v.m_strServer, "");
        EXPECT_EQ(v.m_strUser, "sa");
        EXPECT_EQ(v.m_strPassword, "");
    }
    // The password is 300 characters long to show the limit: 254 of them are kept and the rest is
    // cut without an error.
    WriteAdoIni("[CONNECT]\nSERVER=db1\nPASSWORD=" + QByteArray(300, 'p') + "\n");
    CZTVariant v;
    v.Create();
    EXPECT_EQ(v.m_strServer, "db1");
    EXPECT_EQ(v.m_strUser, "sa");
    EXPECT_EQ(v.m_strPassword, QString(254, 'p'));
}

// The sizes are fixed here because the pictures are laid out by them: 32, 16 and 48 pixels square
// for the three lists, and strips one pixel wide for the bitmaps.
TEST_F(ZTVariantTest, CreateFillsTheImagesAndDestroyKeepsOnlyTheLargeListAndTabStrips) {
    CZTVariant v;
    v.Create();
    EXPECT_TRUE(v.m_pConnection);
    EXPECT_TRUE(v.m_pRecordset);
    EXPECT_EQ(v.m_ilToolbar.GetImageCount(), ToolbarImage::Count);
    EXPECT_EQ(v.m_ilToolbar.ImageSize(), QSize(32, 32));
    EXPECT_EQ(v.m_ilSmall.GetImageCount(), 12);
    EXPECT_EQ(v.m_ilSmall.ImageSize(), QSize(16, 16));
    EXPECT_EQ(v.m_ilLarge.GetImageCount(), 11);
    EXPECT_EQ(v.m_ilLarge.ImageSize(), QSize(48, 48));
    // Fatal, because the pointers are dereferenced next.
    ASSERT_TRUE(v.m_bmpToolbarBack && v.m_bmpTab16 && v.m_bmpTab17);
    EXPECT_EQ(v.m_bmpToolbarBack->size(), QSize(1, 41));
    EXPECT_EQ(v.m_bmpTab16->size(), QSize(1, 16));
    EXPECT_EQ(v.m_bmpTab17->size(), QSize(1, 17));

    v.Destroy();
    EXPECT_FALSE(v.m_pConnection);
    EXPECT_FALSE(v.m_pRecordset);
    EXPECT_TRUE(v.m_ilToolbar.IsEmpty());
    EXPECT_TRUE(v.m_ilSmall.IsEmpty());
    EXPECT_FALSE(v.m_bmpToolbarBack);
    // The large list and the tab strips outlive Destroy; code that runs after it may still draw
    // with them, but not with the toolbar or small images.
    EXPECT_EQ(v.m_ilLarge.GetImageCount(), 11);
    EXPECT_TRUE(v.m_bmpTab16 && v.m_bmpTab17);
}

// Guards against an image index that shows an empty or nearly empty picture.
TEST_F(ZTVariantTest, ToolbarImagesOfTheItemsAreDistinctVisiblePictures) {
    CZTVariant v;
    v.Create();
    const int items[] = {ToolbarImage::Add,          ToolbarImage::Edit,  ToolbarImage::Delete,
                         ToolbarImage::Close,        ToolbarImage::Save,  ToolbarImage::Print,
                         ToolbarImage::View,         ToolbarImage::Copy,  ToolbarImage::Paste,
                         ToolbarImage::SaveAndClose, ToolbarImage::Export};
    std::set<size_t> seen;
    for (int index : items) {
        const QImage image = v.m_ilToolbar.Image(index).toImage();
        int opaque = 0;
        // Counts pixels that are more than half opaque. Of the 1024 in a picture more than 102
        // must be, which a blank or almost blank one fails.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) > 128;
        EXPECT_GT(opaque, 32 * 32 / 10) << index;
        EXPECT_TRUE(seen.insert(image.cacheKey() ^
                                qHash(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                                 image.sizeInBytes())))
                        .second)
            << index;
    }
}

// ZTGetVariant hands out the same object on each call, so ZTCreate and ZTDestroy act on what all
// callers see. The large list survives here as well.
TEST_F(ZTVariantTest, OneSharedStateForTheProcess) {
    EXPECT_EQ(&ZTGetVariant(), &ZTGetVariant());
    EXPECT_EQ(ZTCreate(), 1);
    EXPECT_TRUE(ZTGetVariant().m_pConnection);
    ZTDestroy();
    EXPECT_FALSE(ZTGetVariant().m_pConnection);
    EXPECT_EQ(ZTGetVariant().m_ilLarge.GetImageCount(), 11);
}

} // namespace

namespace {

// How strongly a picture reads: its opaque pixels that are coloured or dark. A pale grey
// outline, which looks disabled, has few.
int Ink(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // fromRgba keeps the alpha value; building the colour from the plain pixel value would
            // make it fully opaque and count transparent pixels too.
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (c.alpha() > 128 && (c.hsvSaturation() > 90 || c.value() < 110))
                ++ink;
        }
    return ink;
}

} // namespace

// Compares the export picture with seven common toolbar pictures rather than with a fixed number,
// so the bound moves along if the whole set is redrawn.
TEST_F(ZTVariantTest, ExportPictureIsAsStrongAsTheOtherPicturesOfAPageToolbar) {
    CZTVariant v;
    v.Create();
    const int others[] = {ToolbarImage::Add,  ToolbarImage::Edit,  ToolbarImage::Delete,
                          ToolbarImage::Save, ToolbarImage::Print, ToolbarImage::View,
                          ToolbarImage::Close};
    std::vector<int> inks;
    for (int index : others)
        inks.push_back(Ink(v.m_ilToolbar.Image(index).toImage()));
    // Sorted to take the middle one, index 3 of 7, so a single very heavy or very light picture
    // does not shift the bound.
    std::sort(inks.begin(), inks.end());
    const int median = inks[inks.size() / 2];
    const int exportInk = Ink(v.m_ilToolbar.Image(ToolbarImage::Export).toImage());
    EXPECT_GE(exportInk, median / 2) << "median of the others " << median;
}
