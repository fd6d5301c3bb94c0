/*
 * Keeps a list of pixmaps addressed by index, filled by cutting strips or adding single images.
 * Indexes follow the order of adding and stay valid until the list is cleared.
 */
#include "platform/ImageList.h"

#include <QPainter>

int CImageList::AddStrip(const QImage& strip, COLORREF transparent) {
    // An empty size must stop here: with width 0 the cutting loop would never advance.
    if (m_size.isEmpty() || strip.isNull())
        return -1;
    QImage argb = strip.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = qRgb(GetRValue(transparent), GetGValue(transparent), GetBValue(transparent));
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == (key & 0x00FFFFFF))
                line[x] = 0;
    }
    const int first = GetImageCount();
    // Only whole widths are cut: a strip 50 wide at size 16 gives three images and drops 2 pixels.
    for (int x = 0; x + m_size.width() <= argb.width(); x += m_size.width())
        m_images.push_back(QPixmap::fromImage(
            argb.copy(x, 0, m_size.width(), qMin(m_size.height(), argb.height()))));
    return GetImageCount() > first ? first : -1;
}

int CImageList::Add(const QPixmap& image) {
    if (image.isNull())
        return -1;
    // Without a set size the image is kept in its own size.
    m_images.push_back(image.size() == m_size || m_size.isEmpty()
                           ? image
                           : image.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return GetImageCount() - 1;
}

QPixmap CImageList::Image(int index) const {
    return index >= 0 && index < GetImageCount() ? m_images[index] : QPixmap();
}

void CImageList::Draw(QPainter& painter, int index, int x, int y) const {
    if (index >= 0 && index < GetImageCount())
        painter.drawPixmap(x, y, m_images[index]);
}
