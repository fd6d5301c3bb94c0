#pragma once
// Little-endian numbers inside a byte array, as the workbook file stores them.
#include <QByteArrayView>
#include <cstdint>

namespace excel {

inline uint16_t U16(QByteArrayView b, qsizetype at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                   << 8);
}
inline uint32_t U32(QByteArrayView b, qsizetype at) {
    return static_cast<uint32_t>(U16(b, at)) | static_cast<uint32_t>(U16(b, at + 2)) << 16;
}

} // namespace excel
