#pragma once
// An image list in the manner of the Windows one: images of one size, added as horizontal
// strips with one colour made transparent, drawn by index.
#include "platform/Colour.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QVector>

class QPainter;

class CImageList {
public:
    CImageList() = default;
    CImageList(int width, int height) : m_size(width, height) {}

    void Create(int width, int height) {
        m_size = QSize(width, height);
        m_images.clear();
    }
    bool IsEmpty() const { return m_images.isEmpty(); }
    QSize ImageSize() const { return m_size; }
    int GetImageCount() const { return static_cast<int>(m_images.size()); }

    // Cuts the strip into images of the list's size from the left; pixels of the transparent
    // colour become transparent. Returns the index of the first added image, or -1.
    int AddStrip(const QImage& strip, COLORREF transparent);
    // Appends one image (scaled to the list's size when it differs).
    int Add(const QPixmap& image);

    QPixmap Image(int index) const;
    // Draws image `index` with its top left corner at (x, y); an index out of range draws nothing.
    void Draw(QPainter& painter, int index, int x, int y) const;
    void DeleteImageList() { m_images.clear(); }

private:
    QSize m_size;
    QVector<QPixmap> m_images;
};
