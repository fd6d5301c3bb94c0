// Scrolling, painting, the background picture and saving the work area as an image.
#include "sketchpad/current/SkpCreateTools.h"
#include "sketchpad/current/SkpGifImage.h"
#include "sketchpad/current/tests/ControlFixture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <utility>

namespace {

using ViewTest = ControlTest;

QByteArray PngOf(QColor colour) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

TEST_F(ViewTest, ScrollPositionsClampAtZeroAndAtTheBarsEnd) {
    const int client = ctrl.viewport()->width();
    ASSERT_LT(client, 800);
    ctrl.OnVScroll(BSketchpadCtrl::SB_THUMBTRACK, 5);
    ctrl.OnVScroll(BSketchpadCtrl::SB_LINEUP, 0);
    EXPECT_EQ(ctrl.GetVisibleTopLeft().y, 0);
    ctrl.OnHScroll(BSketchpadCtrl::SB_THUMBTRACK, 40);
    ctrl.OnHScroll(BSketchpadCtrl::SB_PAGEUP, 0);
    EXPECT_EQ(ctrl.GetVisibleTopLeft().x, 0);
    ctrl.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(ctrl.GetVisibleTopLeft().x, 100) << "a page is 100, not the client width";
    ctrl.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(ctrl.GetVisibleTopLeft().x, 120);
    ctrl.OnHScroll(BSketchpadCtrl::SB_THUMBTRACK, 5000);
    EXPECT_EQ(ctrl.GetVisibleTopLeft().x, 800 - client + 1);
    ctrl.OnHScroll(BSketchpadCtrl::SB_THUMBPOSITION, 3);
    EXPECT_EQ(ctrl.GetVisibleTopLeft().x, 800 - client + 1) << "the end of a thumb drag";
}

TEST_F(ViewTest, ClientLargerThanTheWorkAreaShowsNoBarsAndGreyBeyondIt) {
    ctrl.OnHScroll(BSketchpadCtrl::SB_THUMBTRACK, 60);
    ctrl.SetWorkSize(QSize(100, 80));
    EXPECT_EQ(ctrl.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(ctrl.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(ctrl.GetVisibleTopLeft(), SkpPoint(0, 0));
    const QImage shot = ctrl.viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(50, 40), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(150, 40), QColor(168, 168, 168));
    EXPECT_EQ(shot.pixelColor(50, 120), QColor(168, 168, 168));
}

TEST_F(ViewTest, PaintingSubtractsTheScrollPosition) {
    ctrl.AddRectangle(SkpRect(300, 300, 340, 340), 0);
    ctrl.OnHScroll(BSketchpadCtrl::SB_THUMBTRACK, 100);
    ctrl.OnVScroll(BSketchpadCtrl::SB_THUMBTRACK, 200);
    const QImage shot = ctrl.viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(220, 120), QColor(232, 238, 247)) << "the polygon's fill";
    EXPECT_EQ(shot.pixelColor(20, 20), QColor(Qt::white));
}

TEST_F(ViewTest, OpenEditFollowsTheScroll) {
    ctrl.BeginCreateObjMode(SKP_OBJ_TEXT, 1);
    Press(QPoint(100, 100));
    DragTo(QPoint(200, 150));
    Release(QPoint(200, 150));
    ASSERT_TRUE(ctrl.GetEditWindow());
    ctrl.OnVScroll(BSketchpadCtrl::SB_LINEDOWN, 0);
    EXPECT_EQ(ctrl.GetEditWindow()->geometry(), QRect(102, 82, 96, 46));
}

TEST_F(ViewTest, BackgroundPictureIsKeptAsBytesAndStretchedOverTheWorkArea) {
    EXPECT_EQ(ctrl.GetBackPictureDataLen(), 0);
    const QByteArray png = PngOf(QColor(0, 0, 255));
    ASSERT_TRUE(ctrl.AttachBackPicture(png));
    EXPECT_EQ(ctrl.GetBackPictureDataLen(), png.size());
    EXPECT_EQ(ctrl.GetBackPictureData(), png);
    const QImage shot = ctrl.viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(200, 200), QColor(0, 0, 255));
    ctrl.DeleteBackPicture();
    EXPECT_EQ(ctrl.GetBackPictureDataLen(), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ViewTest, BytesThatAreNoPictureAreRefusedOnceWhenAttached) {
    ASSERT_TRUE(ctrl.AttachBackPicture(PngOf(Qt::red)));
    EXPECT_FALSE(ctrl.AttachBackPicture(QByteArray("not an image")));
    EXPECT_EQ(messages, (std::vector<QString>{QStringLiteral("从流中装载图像失败！")}));
    EXPECT_EQ(ctrl.GetBackPictureDataLen(), 0);
    ctrl.viewport()->grab();
    ctrl.viewport()->grab();
    EXPECT_EQ(messages.size(), 1u) << "painting reports nothing";
}

TEST(ImageFormat, ExtensionTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.bmp", "BMP"}, {"a.JPG", "JPEG"},    {"a.jpeg", "JPEG"},   {"a.Png", "PNG"},
        {"a.tif", ""},    {"a.tiff", "TIFF"},   {"a.GIF", "GIF"},     {"plain", ""},
        {".png", ""},     {"dir.png/file", ""}, {"x.tar.png", "PNG"}, {"a.", ""},
    };
    for (const auto& [path, format] : cases)
        EXPECT_EQ(SkpImageFormatOf(QString::fromUtf8(path)), QByteArray(format)) << path;
}

TEST_F(ViewTest, SaveBitmapWritesTheWholeWorkAreaWithTheSelection) {
    QTemporaryDir dir;
    ctrl.SetEdit(true);
    const POSITION pos = ctrl.AddRectangle(SkpRect(600, 500, 700, 560), 0);
    ctrl.SelectObjs({pos});
    const QString path = dir.filePath(QStringLiteral("work.PNG"));
    ASSERT_TRUE(ctrl.SaveBitmap(path));
    const QImage saved(path, "PNG");
    ASSERT_EQ(saved.size(), QSize(800, 600));
    EXPECT_EQ(saved.pixelColor(650, 530), QColor(232, 238, 247));
    EXPECT_EQ(saved.pixelColor(588, 488), QColor(0, 255, 0)) << "a handle";
    EXPECT_EQ(saved.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_TRUE(ctrl.SaveBitmap(dir.filePath(QStringLiteral("work.jpg"))));
    EXPECT_TRUE(QImage(dir.filePath(QStringLiteral("work.jpg")), "JPEG").width() == 800);
    EXPECT_TRUE(messages.empty());
}

// GIF keeps a palette: the few colours of this work area come back exactly.
TEST_F(ViewTest, SaveBitmapWritesGifAndTiffThatReadBackAsTheWorkArea) {
    QTemporaryDir dir;
    ctrl.SetEdit(true);
    const POSITION pos = ctrl.AddRectangle(SkpRect(600, 500, 700, 560), 0);
    ctrl.SelectObjs({pos});
    for (const auto& [name, format] : {std::pair{"work.gif", "GIF"}, {"work.TIFF", "TIFF"}}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(ctrl.SaveBitmap(path));
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray(format).toLower()) << "the file's own type";
        const QImage saved = reader.read();
        ASSERT_EQ(saved.size(), QSize(800, 600)) << reader.errorString().toStdString();
        EXPECT_EQ(saved.pixelColor(650, 530), QColor(232, 238, 247));
        EXPECT_EQ(saved.pixelColor(588, 488), QColor(0, 255, 0)) << "a handle";
        EXPECT_EQ(saved.pixelColor(10, 10), QColor(Qt::white));
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(ctrl.SaveBitmap(dir.filePath(QStringLiteral("missing/work.gif"))));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("图片保存失败")));
}

TEST_F(ViewTest, SaveBitmapRefusesOtherTypesAndReportsAFailedWrite) {
    QTemporaryDir dir;
    for (const char* name : {"work.tif", "work"}) {
        messages.clear();
        EXPECT_FALSE(ctrl.SaveBitmap(dir.filePath(QString::fromUtf8(name))));
        EXPECT_EQ(messages, (std::vector<QString>{QStringLiteral("图片格式不支持。")})) << name;
        EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromUtf8(name))));
    }
    messages.clear();
    EXPECT_FALSE(ctrl.SaveBitmap(dir.filePath(QStringLiteral("missing/work.png"))));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("图片保存失败")));
    // Work areas too large for memory are refused before any allocation (with the
    // sanitizers, a failed allocation aborts), with the message of a failed write.
    for (QSize huge : {QSize(200000, 200000), QSize(32000, 32000), QSize(40000, 100)}) {
        messages.clear();
        ctrl.SetWorkSize(huge);
        EXPECT_FALSE(ctrl.SaveBitmap(dir.filePath(QStringLiteral("huge.png"))));
        ASSERT_EQ(messages.size(), 1u) << huge.width() << "x" << huge.height();
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("图片保存失败")));
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("huge.png"))));
    }
}

TEST(SkpBitmapFitsMemory, AllowsWorkAreasUpToTheLimitOnly) {
    const std::pair<QSize, bool> cases[] = {
        {QSize(800, 600), true},    {QSize(16384, 16384), true},    {QSize(16385, 16384), false},
        {QSize(32767, 1), true},    {QSize(32768, 1), false},       {QSize(0, 600), false},
        {QSize(-800, -600), false}, {QSize(200000, 200000), false},
    };
    for (const auto& [size, fits] : cases)
        EXPECT_EQ(SkpBitmapFitsMemory(size), fits) << size.width() << "x" << size.height();
}

} // namespace

TEST(SkpGifBytes, AnImageOfMoreColoursThanAPaletteHoldsDecodesAtItsSizeWithNearColours) {
    QImage gradient(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixel(x, y, qRgb(x * 255 / 299, y * 255 / 199, (x + y) % 256));
    const QImage read = QImage::fromData(SkpGifBytes(gradient), "GIF");
    ASSERT_EQ(read.size(), gradient.size());
    for (const QPoint at : {QPoint(0, 0), QPoint(150, 100), QPoint(299, 199)}) {
        const QColor want = gradient.pixelColor(at), got = read.pixelColor(at);
        EXPECT_LE(std::abs(want.red() - got.red()) + std::abs(want.green() - got.green()) +
                      std::abs(want.blue() - got.blue()),
                  3 * 51)
            << at.x() << "," << at.y();
    }
}
