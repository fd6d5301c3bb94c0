#include "sketchpad/current/SkpGifImage.h"

#include <QImage>
#include <gif_lib.h>

namespace {

int AppendTo(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

} // namespace

QByteArray SkpGifBytes(const QImage& image) {
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8);
    if (indexed.isNull())
        return {};
    const QList<QRgb> table = indexed.colorTable();
    // A GIF colour map has a power of two entries, at least two.
    int entries = 2;
    while (entries < table.size())
        entries *= 2;
    ColorMapObject* map = GifMakeMapObject(entries, nullptr);
    if (!map)
        return {};
    for (int i = 0; i < entries; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        map->Colors[i] = {GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendTo, &error);
    bool ok = gif != nullptr;
    const int width = indexed.width(), height = indexed.height();
    ok = ok && EGifPutScreenDesc(gif, width, height, GifBitSize(entries), 0, map) == GIF_OK &&
         EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)), width) == GIF_OK;
    if (gif && EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    GifFreeMapObject(map);
    return ok ? bytes : QByteArray();
}
