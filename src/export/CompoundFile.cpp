/*
 * Builds a version 3 compound document in memory, holding one stream under the root. The stream is
 * padded to the cutoff and to whole sectors. The FAT and DIFAT sector counts are then found by
 * iterating to a fixed point, since those sectors need FAT entries themselves. Every sector id
 * follows from one fixed order: header, stream sectors from id 0, one directory sector, FAT
 * sectors, DIFAT sectors. The arrays are concatenated in that order.
 */
#include "CompoundFile.h"

#include <QtEndian>

namespace vorn::exporting {
namespace {

constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kDifSect = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kSector = 512;
constexpr int kIdsPerSector = kSector / 4;
constexpr int kHeaderDifat = 109;
constexpr qsizetype kMiniStreamCutoff = 4096;

void Put16(QByteArray& b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void Put32(QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); }

// One 128-byte directory entry.
QByteArray DirEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
    QByteArray e(128, '\0');
    if (type != 0) {
        // Names are written as UTF-16 units, at most 31, which leaves room for a terminating zero
        // that the zero-filled entry already holds. The length field at 64 counts bytes including
        // that terminator, so "Root Entry" gives (10 + 1) * 2 = 22.
        for (qsizetype i = 0; i < name.size() && i < 31; ++i) Put16(e, i * 2, name[i].unicode());
        Put16(e, 64, quint16((std::min<qsizetype>(name.size(), 31) + 1) * 2));
        e[66] = char(type);
        e[67] = 1;  // black
    }
    Put32(e, 68, kNoStream);  // left sibling
    Put32(e, 72, kNoStream);  // right sibling
    Put32(e, 76, child);
    Put32(e, 116, start);
    Put32(e, 120, size);
    return e;
}

}  // namespace

QByteArray CompoundDocument(const QString& streamName, QByteArray stream) {
    // Streams below the cutoff would belong in the mini stream; a longer stream is read the same
    // way by every reader, so a short one is padded instead.
    if (stream.size() < kMiniStreamCutoff) stream.append(QByteArray(kMiniStreamCutoff - stream.size(), '\0'));
    // Taken after the cutoff padding, so the directory records at least 4096 bytes, and the zeros
    // added below to fill the last sector are not counted. For example, 1000 bytes become 4096,
    // exactly 8 sectors, so nothing more is added.
    const quint32 streamSize = quint32(stream.size());
    const qsizetype streamSectors = (stream.size() + kSector - 1) / kSector;
    stream.append(QByteArray(streamSectors * kSector - stream.size(), '\0'));

    // Layout: stream sectors, one directory sector, FAT sectors, DIFAT sectors.
    qsizetype fatSectors = 0, difatSectors = 0;
    // Worked through for 8 stream sectors: with no FAT yet, 9 sectors need 1 FAT sector; with that
    // one included, 10 sectors still need 1, so the loop stops at 1 FAT and 0 DIFAT sectors. Each
    // DIFAT sector holds 127 ids, and its last slot chains to the next.
    for (;;) {
        const qsizetype total = streamSectors + 1 + fatSectors + difatSectors;
        const qsizetype needFat = (total + kIdsPerSector - 1) / kIdsPerSector;
        const qsizetype needDifat =
            needFat > kHeaderDifat ? (needFat - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1) : 0;
        if (needFat == fatSectors && needDifat == difatSectors) break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const quint32 dirSector = quint32(streamSectors);
    const quint32 firstFat = dirSector + 1;
    const quint32 firstDifat = firstFat + quint32(fatSectors);

    // Filled with 0xFF so every id not set below reads as a free sector; the stream's sectors
    // chain each to the next and the last to end-of-chain.
    QByteArray fat(fatSectors * kSector, '\xFF');
    for (qsizetype i = 0; i < streamSectors; ++i)
        Put32(fat, i * 4, i + 1 < streamSectors ? quint32(i + 1) : kEndOfChain);
    Put32(fat, dirSector * 4, kEndOfChain);
    for (qsizetype i = 0; i < fatSectors; ++i) Put32(fat, (firstFat + i) * 4, kFatSect);
    for (qsizetype i = 0; i < difatSectors; ++i) Put32(fat, (firstDifat + i) * 4, kDifSect);

    QByteArray header(kSector, '\0');
    static const unsigned char sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(sig, sig + 8, header.data());
    Put16(header, 24, 0x003E);  // minor version
    Put16(header, 26, 0x0003);  // major version 3: 512-byte sectors
    Put16(header, 28, 0xFFFE);  // little-endian
    Put16(header, 30, 9);       // sector shift
    Put16(header, 32, 6);       // mini sector shift
    Put32(header, 44, quint32(fatSectors));
    Put32(header, 48, dirSector);
    Put32(header, 56, quint32(kMiniStreamCutoff));
    Put32(header, 60, kEndOfChain);  // no mini FAT
    Put32(header, 64, 0);
    Put32(header, 68, difatSectors ? firstDifat : kEndOfChain);
    Put32(header, 72, quint32(difatSectors));
    for (int i = 0; i < kHeaderDifat; ++i)
        Put32(header, 76 + i * 4, i < fatSectors ? firstFat + quint32(i) : kFreeSect);

    QByteArray difat(difatSectors * kSector, '\xFF');
    // FAT sectors past the 109 listed in the header go into the DIFAT sectors, 127 per sector; for
    // example, FAT sector 236 lands in the first slot of the second DIFAT sector.
    for (qsizetype i = kHeaderDifat; i < fatSectors; ++i) {
        const qsizetype k = i - kHeaderDifat;
        const qsizetype sector = k / (kIdsPerSector - 1);
        Put32(difat, sector * kSector + (k % (kIdsPerSector - 1)) * 4, firstFat + quint32(i));
    }
    for (qsizetype s = 0; s < difatSectors; ++s)
        Put32(difat, s * kSector + (kIdsPerSector - 1) * 4,
              s + 1 < difatSectors ? firstDifat + quint32(s + 1) : kEndOfChain);

    QByteArray dir;
    // The root has the stream (entry 1) as its only child and has no mini stream, so its start is
    // end-of-chain and its size 0. The two unused entries fill the directory sector to 4 × 128 =
    // 512 bytes.
    dir += DirEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    dir += DirEntry(streamName, 2, kNoStream, 0, streamSize);
    dir += DirEntry({}, 0, kNoStream, 0, 0);
    dir += DirEntry({}, 0, kNoStream, 0, 0);

    QByteArray out;
    out.reserve(header.size() + stream.size() + dir.size() + fat.size() + difat.size());
    out += header;
    out += stream;
    out += dir;
    out += fat;
    out += difat;
    return out;
}

}  // namespace vorn::exporting
