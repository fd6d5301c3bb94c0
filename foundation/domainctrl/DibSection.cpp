/*
 * Keeps the pixels in a QImage, whose lines run top-down, and reaches them through MemoryRow,
 * which turns the order round. The copy and tint routines take top-down coordinates, convert them
 * to memory rows and clip to the bitmaps themselves, so blocks reaching over an edge are allowed.
 */
#include "foundation/domainctrl/DibSection.h"

#include <algorithm>

bool DibSection::Create(int width, int height) {
    if (width <= 0 || height <= 0) {
        m_image = QImage();
        return false;
    }
    m_image = QImage(width, height, QImage::Format_RGB32);
    m_image.fill(0xFF000000u);
    return !m_image.isNull();
}

std::uint32_t* DibSection::MemoryRow(int row) {
    return reinterpret_cast<std::uint32_t*>(m_image.scanLine(m_image.height() - 1 - row));
}

const std::uint32_t* DibSection::MemoryRow(int row) const {
    return reinterpret_cast<const std::uint32_t*>(
        m_image.constScanLine(m_image.height() - 1 - row));
}

namespace dib {

void CopyBlock(DibSection& dst, int nDstX, int nDstY, int nWidth, int nHeight,
               const DibSection& src, int nSrcX, int nSrcY, std::uint32_t clrTransparent) {
    if (dst.IsNull() || src.IsNull())
        return;
    const std::uint32_t transparent = clrTransparent & 0x00FFFFFFu;
    for (int k = 0; k < nHeight; ++k) {
        const int srcRow = src.Height() - nSrcY - nHeight + k;
        const int dstRow = dst.Height() - nDstY - nHeight + k;
        if (srcRow < 0 || srcRow >= src.Height() || dstRow < 0 || dstRow >= dst.Height())
            continue;
        const std::uint32_t* from = src.MemoryRow(srcRow);
        std::uint32_t* to = dst.MemoryRow(dstRow);
        for (int j = 0; j < nWidth; ++j) {
            const int sx = nSrcX + j, dx = nDstX + j;
            if (sx < 0 || sx >= src.Width() || dx < 0 || dx >= dst.Width())
                continue;
            if ((from[sx] & 0x00FFFFFFu) == transparent)
                continue;
            to[dx] = from[sx] | 0xFF000000u;
        }
    }
}

void Tint(DibSection& bmp, const DibRect& rc, COLORREF clrTint) {
    if (bmp.IsNull())
        return;
    const int h = bmp.Height();
    const int firstRow = std::max(0, h - rc.bottom);
    const int lastRow = std::min(h - 1, h - rc.top - 1);
    const int left = std::max(0, rc.left), right = std::min(bmp.Width(), rc.right);
    // White under a tint channel of 227 gives 178 + 48 = 226. Black under 0 gives -178, which the
    // second modulo brings into range as 78.
    auto shifted = [](int old, int tint) {
        const int sum = 7 * old / 10 + static_cast<int>(tint - 178.5);
        return ((sum % 256) + 256) % 256;
    };
    const int tr = GetRValue(clrTint), tg = GetGValue(clrTint), tb = GetBValue(clrTint);
    for (int row = firstRow; row <= lastRow; ++row) {
        std::uint32_t* line = bmp.MemoryRow(row);
        for (int x = left; x < right; ++x) {
            const std::uint32_t p = line[x];
            const int r = shifted((p >> 16) & 0xFF, tr);
            const int g = shifted((p >> 8) & 0xFF, tg);
            const int b = shifted(p & 0xFF, tb);
            // The fourth byte is kept opaque: the bitmap is shown as it stands.
            line[x] = 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) |
                      (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
        }
    }
}

} // namespace dib
