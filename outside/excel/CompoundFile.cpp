/*
 * Extracts one named stream from a compound file held in memory. Container::Read checks the
 * header, builds the sector table with ReadFat, gathers the directory and searches its entries for
 * the name. A stream that reaches the header's cutoff size is collected from full sectors through
 * m_fat, a smaller one from 64-byte pieces of the root entry's stream through m_miniFat. The steps
 * depend on each other: the sector size and count must be set before ReadFat, and m_fat filled
 * before ReadChain follows a chain.
 */
#include "outside/excel/CompoundFile.h"

#include "outside/excel/LittleEndian.h"

#include <QVector>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace excel {
namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr int kHeaderSize = 512;
constexpr int kDirEntrySize = 128;

// Appends up to length bytes of from at, without copying them twice (what the file lacks
// is left out).
void AppendPart(QByteArray& out, const QByteArray& from, qsizetype at, qsizetype length) {
    if (at < 0 || at >= from.size())
        return;
    out.append(from.constData() + at, std::min(length, from.size() - at));
}

class Container {
public:
    explicit Container(const QByteArray& file) : m_file(file) {}

    ContainerError Read(const QString& name, QByteArray& data) {
        static const char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        // Covers the fixed header reads below as well: the last of them, entry 108 of the list at
        // 0x4C, ends at 76 + 109 * 4 = 512.
        if (m_file.size() < kHeaderSize || std::memcmp(m_file.constData(), kSignature, 8) != 0)
            return ContainerError::NotContainer;
        const int sectorShift = U16(m_file, 0x1E);
        const int miniShift = U16(m_file, 0x20);
        // Shift 9 means sectors of 512 bytes, shift 12 sectors of 4096.
        if (sectorShift != 9 && sectorShift != 12)
            return ContainerError::Damaged;
        if (miniShift != 6)
            return ContainerError::Damaged;
        m_sectorSize = 1 << sectorShift;
        m_miniSize = 1 << miniShift;
        // Counts the sectors after the header, rounding up so that a cut-off last one is included:
        // 1300 bytes with 512-byte sectors give 1299 / 512 = 2, the second holding 276 bytes.
        m_sectorCount = (m_file.size() - m_sectorSize + m_sectorSize - 1) / m_sectorSize;
        if (!ReadFat())
            return ContainerError::Damaged;

        QByteArray dir;
        // The directory is read to the end of its chain, as no size is passed for it.
        if (!ReadChain(m_fat, U32(m_file, 0x30), dir, -1))
            return ContainerError::Damaged;
        const uint32_t miniCutoff = U32(m_file, 0x38);
        QByteArray miniStream;
        bool miniRead = false;
        for (qsizetype at = 0; at + kDirEntrySize <= dir.size(); at += kDirEntrySize) {
            const int type = static_cast<uint8_t>(dir[at + 0x42]);
            const uint32_t start = U32(dir, at + 0x74);
            const qint64 size = U32(dir, at + 0x78);
            if (type == 5) { // the root entry holds the short-stream area
                if (!ReadChain(m_fat, start, miniStream, size))
                    return ContainerError::Damaged;
                miniRead = true;
                continue;
            }
            // Type 2 is a stream; an entry of another type is passed over even if its name
            // matches.
            if (type != 2 || EntryName(dir, at).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // A size equal to the cutoff already uses full sectors: with a cutoff of 4096, 4096
            // goes this way and 4095 goes on to the short sectors.
            if (size >= miniCutoff)
                return ReadChain(m_fat, start, data, size) ? ContainerError::None
                                                           : ContainerError::Damaged;
            // The root entry must have come earlier in the directory, since its stream holds the
            // bytes. The short-sector table is loaded only here because larger streams do not need
            // it.
            if (!miniRead || !ReadMiniFat())
                return ContainerError::Damaged;
            return ReadMiniChain(miniStream, start, data, size) ? ContainerError::None
                                                                : ContainerError::Damaged;
        }
        return ContainerError::NoStream;
    }

private:
    static QString EntryName(const QByteArray& dir, qsizetype at) {
        const int bytes = U16(dir, at + 0x40);
        QString name;
        // The stored length is in bytes and includes the closing zero: "Workbook" has 18, so the
        // loop stops after 8 characters. The 64 limits it to the name field whatever the length
        // says.
        for (int i = 0; i + 2 < bytes && i < 64; i += 2)
            name += QChar(U16(dir, at + i));
        return name;
    }

    bool SectorBytes(uint32_t sector, QByteArray& out) const {
        if (sector >= static_cast<uint32_t>(m_sectorCount))
            return false;
        // Sector 0 starts after the header, which takes up one whole sector: sector 2 of 512 bytes
        // lies at 3 * 512 = 1536.
        const qsizetype at = static_cast<qsizetype>(sector + 1) * m_sectorSize;
        AppendPart(out, m_file, at, m_sectorSize);
        return true;
    }

    bool ReadFat() {
        QVector<uint32_t> fatSectors;
        for (int i = 0; i < 109; ++i) {
            const uint32_t s = U32(m_file, 0x4C + i * 4);
            if (s != kFreeSector && s != kEndOfChain)
                fatSectors.push_back(s);
        }
        uint32_t difat = U32(m_file, 0x44);
        // The blocks form a linked list. More steps than the file has sectors can only mean that
        // the list loops.
        for (qsizetype guard = 0; difat != kEndOfChain && difat != kFreeSector; ++guard) {
            if (guard > m_sectorCount)
                return false;
            QByteArray block;
            if (!SectorBytes(difat, block))
                return false;
            // The last number of a block links to the next block, so 512 bytes hold 127 table
            // sectors and one link.
            const int perSector = m_sectorSize / 4 - 1;
            for (int i = 0; i < perSector; ++i) {
                const uint32_t s = U32(block, i * 4);
                if (s != kFreeSector && s != kEndOfChain)
                    fatSectors.push_back(s);
            }
            difat = U32(block, perSector * 4);
        }
        if (fatSectors.isEmpty() || fatSectors.size() > m_sectorCount)
            return false;
        QByteArray bytes;
        // The pieces must be joined in the order listed, because position i in m_fat is the
        // successor of sector i. With 512-byte sectors the second piece starts at sector 128.
        for (uint32_t s : fatSectors)
            if (!SectorBytes(s, bytes))
                return false;
        m_fat.resize(bytes.size() / 4);
        for (qsizetype i = 0; i < m_fat.size(); ++i)
            m_fat[i] = U32(bytes, i * 4);
        return true;
    }

    bool ReadMiniFat() {
        QByteArray bytes;
        if (!ReadChain(m_fat, U32(m_file, 0x3C), bytes, -1))
            return false;
        m_miniFat.resize(bytes.size() / 4);
        for (qsizetype i = 0; i < m_miniFat.size(); ++i)
            m_miniFat[i] = U32(bytes, i * 4);
        return true;
    }

    // size -1: the whole chain; otherwise the chain must hold at least size bytes.
    bool ReadChain(const QVector<uint32_t>& fat, uint32_t start, QByteArray& out,
                   qint64 size) const {
        out.clear();
        // Reserves only for a size the file could hold, so a damaged size field cannot ask for
        // gigabytes.
        if (size > 0 && size <= m_file.size())
            out.reserve(size + m_sectorSize);
        uint32_t s = start;
        // A kFreeSector inside a chain is not an end: it fails the range test against the table
        // and so the read.
        for (qsizetype guard = 0; s != kEndOfChain; ++guard) {
            if (guard > m_sectorCount || s >= static_cast<uint32_t>(fat.size()) ||
                !SectorBytes(s, out))
                return false;
            // Stops once there are enough bytes, without following the chain to its end: a size of
            // 1000 takes two sectors of 512, and the 1024 bytes are then cut to 1000.
            if (size >= 0 && out.size() >= size)
                break;
            s = fat[s];
        }
        if (size < 0)
            return true;
        if (out.size() < size)
            return false;
        out.truncate(size);
        return true;
    }

    bool ReadMiniChain(const QByteArray& miniStream, uint32_t start, QByteArray& out,
                       qint64 size) const {
        out.clear();
        uint32_t s = start;
        for (qsizetype guard = 0; out.size() < size; ++guard) {
            // Offsets count from the start of the root's stream with no header to skip, so short
            // sector 3 lies at 192.
            const qsizetype at = static_cast<qsizetype>(s) * m_miniSize;
            // An end marker here comes too early, as the loop runs only while bytes are missing. A
            // size of 0 succeeds without looking at start.
            if (s == kEndOfChain || guard > m_miniFat.size() || s >= m_miniFat.size() ||
                at + m_miniSize > miniStream.size())
                return false;
            AppendPart(out, miniStream, at, m_miniSize);
            s = m_miniFat[s];
        }
        out.truncate(size);
        return true;
    }

    // Only referred to, so the caller's array must outlive the Container.
    const QByteArray& m_file;
    int m_sectorSize = 512;
    int m_miniSize = 64;
    qsizetype m_sectorCount = 0;
    QVector<uint32_t> m_fat;
    QVector<uint32_t> m_miniFat;
};

} // namespace

ContainerError ReadContainerStream(const QByteArray& file, const QString& name, QByteArray& data) {
    return Container(file).Read(name, data);
}

} // namespace excel
