/*
 * Replaces the background picture; the old one is released first, so data that cannot be decoded
 * leaves none.
 */
#include "sketchpad/current/SkpBackPicture.h"

bool SkpBackPicture::Load(const QByteArray& data) {
    Release();
    QImage image;
    if (!image.loadFromData(data) || image.width() < 1 || image.height() < 1)
        return false;
    m_data = data;
    m_image = image;
    return true;
}

void SkpBackPicture::Release() {
    m_data.clear();
    m_image = QImage();
}
