#pragma once
// 32-bit device-independent bitmaps as the owner-drawn maps and lists paint through them:
// pixels are 0x??RRGGBB (blue in the low byte) and memory rows are addressed bottom-up, row 0
// being the bottom line, as Windows stores a DIB section with a positive height.
#include "platform/Colour.h"

#include <QImage>
#include <cstdint>

// A rectangle in the Windows meaning: right and bottom lie outside it.
struct DibRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class DibSection {
public:
    DibSection() = default;
    DibSection(int width, int height) { Create(width, height); }

    // A black bitmap of the size; false (and an empty bitmap) for a size that is not positive.
    bool Create(int width, int height);
    bool IsNull() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    // Memory row `row` counted from the bottom line.
    std::uint32_t* MemoryRow(int row);
    const std::uint32_t* MemoryRow(int row) const;
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};

namespace dib {

// Copies the nWidth x nHeight block whose top-left corner is (nSrcX, nSrcY) in the source to
// (nDstX, nDstY) in the target, pixel by pixel, skipping pixels outside either bitmap and pixels
// whose colour (the low 24 bits of the raw value) equals clrTransparent's.
void CopyBlock(DibSection& dst, int nDstX, int nDstY, int nWidth, int nHeight,
               const DibSection& src, int nSrcX, int nSrcY, std::uint32_t clrTransparent);

// Darkens every pixel inside rc to 70 % and shifts each channel by (tint channel - 178.5),
// modulo 256; a white pixel turns into almost exactly the tint.
void Tint(DibSection& bmp, const DibRect& rc, COLORREF clrTint);

} // namespace dib
