#pragma once
// The background picture of the drawing control: the bytes of an image file as the host gave
// them, and the picture decoded from them once, when they are attached.
#include <QByteArray>
#include <QImage>

class SkpBackPicture {
public:
    // Takes the bytes over and decodes them; false (and no picture) when they are no image
    // Qt can read.
    bool Load(const QByteArray& data);
    void Release();

    bool IsEmpty() const { return m_image.isNull(); }
    const QImage& Image() const { return m_image; }
    const QByteArray& Data() const { return m_data; }
    long Size() const { return static_cast<long>(m_data.size()); }

private:
    QByteArray m_data;
    QImage m_image;
};
