#include "core/track/fastpng.h"

#include "core/track/zlibstream.h"

#include <QtEndian>
#include <cstdlib>
#include <cstring>
#include <zlib.h>

namespace fastpng {

namespace {

constexpr int colourPalette = 3;
constexpr int colourRgb = 2;

quint32 bigEndian(const char *at)
{
    return qFromBigEndian<quint32>(at);
}

/// The bytes of a line of `bytesPerPixel` in place, its filter undone against the line above
/// (zeros for the first line). False for a filter PNG does not have.
bool unfilter(int filter, uchar *line, const uchar *above, qsizetype length, int bytesPerPixel)
{
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (qsizetype i = bytesPerPixel; i < length; ++i)
            line[i] = uchar(line[i] + line[i - bytesPerPixel]);
        return true;
    case 2:
        if (above)
            for (qsizetype i = 0; i < length; ++i)
                line[i] = uchar(line[i] + above[i]);
        return true;
    case 3:
        for (qsizetype i = 0; i < length; ++i) {
            const int left = i >= bytesPerPixel ? line[i - bytesPerPixel] : 0;
            const int up = above ? above[i] : 0;
            line[i] = uchar(line[i] + (left + up) / 2);
        }
        return true;
    case 4:
        for (qsizetype i = 0; i < length; ++i) {
            const int a = i >= bytesPerPixel ? line[i - bytesPerPixel] : 0;
            const int b = above ? above[i] : 0;
            const int c = above && i >= bytesPerPixel ? above[i - bytesPerPixel] : 0;
            const int p = a + b - c;
            const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            line[i] = uchar(line[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
        }
        return true;
    default:
        return false;
    }
}

/// Whether a pixel of `image` (Indexed8) has an index of `colours` or more.
bool pastPalette(const QImage &image, int colours)
{
    if (colours >= 256)
        return false;
    // Eight at a time where the palette has at most 128 colours: with its top bit clear, a byte
    // plus 128 - colours reaches the top bit when it is `colours` or more, and carries into no
    // other byte.
    const int words = colours <= 128 ? image.width() / 8 : 0;
    const quint64 lift = 0x0101010101010101ull * quint64(128 - colours);
    const quint64 tops = 0x8080808080808080ull;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        quint64 seen = 0;
        for (int w = 0; w < words; ++w) {
            const quint64 bytes = qFromUnaligned<quint64>(line + 8 * w);
            seen |= (bytes + lift) | bytes;
        }
        if ((seen & tops) != 0)
            return true;
        for (int x = 8 * words; x < image.width(); ++x)
            if (line[x] >= colours)
                return true;
    }
    return false;
}

} // namespace

std::optional<QImage> decode(const QByteArray &png)
{
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (png.size() < 8 || std::memcmp(png.constData(), signature, 8) != 0)
        return std::nullopt;

    // The parts: IHDR first, PLTE before the IDATs for a palette, the IDATs in one row, IEND
    // last; pHYs anywhere before the IDATs. Anything else is left to Qt's reader.
    quint32 width = 0, height = 0;
    int colourType = -1;
    QList<QRgb> palette;
    QByteArray stream;
    int dotsX = 0, dotsY = 0;
    bool header = false, idat = false, idatDone = false, end = false;
    for (qsizetype at = 8; !end;) {
        if (png.size() - at < 12)
            return std::nullopt;
        const quint32 length = bigEndian(png.constData() + at);
        if (length > quint32(png.size() - at - 12))
            return std::nullopt;
        const char *type = png.constData() + at + 4;
        const char *data = type + 4;
        const quint32 stored = bigEndian(data + length);
        if (crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(type), length + 4) !=
            stored)
            return std::nullopt;
        at += 12 + qsizetype(length);
        const QByteArrayView name(type, 4);
        if (name != "IDAT" && idat)
            idatDone = true;
        if (!header && name != "IHDR")
            return std::nullopt;
        if (name == "IHDR") {
            if (header || length != 13)
                return std::nullopt;
            header = true;
            width = bigEndian(data);
            height = bigEndian(data + 4);
            const int depth = uchar(data[8]);
            colourType = uchar(data[9]);
            // 8 bits, the one compression and filter method, not interlaced
            if (depth != 8 || (colourType != colourPalette && colourType != colourRgb) ||
                data[10] != 0 || data[11] != 0 || data[12] != 0)
                return std::nullopt;
        } else if (name == "PLTE") {
            if (colourType != colourPalette || !palette.isEmpty() || idat || length == 0 ||
                length % 3 != 0 || length > 3 * 256)
                return std::nullopt;
            for (quint32 i = 0; i < length; i += 3)
                palette << qRgb(uchar(data[i]), uchar(data[i + 1]), uchar(data[i + 2]));
        } else if (name == "pHYs") {
            if (length != 9 || idat)
                return std::nullopt;
            if (data[8] == 1) { // per metre, as Qt takes it
                dotsX = int(bigEndian(data));
                dotsY = int(bigEndian(data + 4));
            }
        } else if (name == "IDAT") {
            if (idatDone || (colourType == colourPalette && palette.isEmpty()))
                return std::nullopt;
            idat = true;
            stream.append(data, length);
        } else if (name == "IEND") {
            end = true;
        } else {
            return std::nullopt;
        }
    }
    const int bytesPerPixel = colourType == colourPalette ? 1 : 3;
    const qsizetype lineBytes = qsizetype(width) * bytesPerPixel;
    // A picture larger than a track's can be is left to Qt's reader (and refused by the caller).
    if (!idat || width == 0 || height == 0 || width > 1u << 16 || height > 1u << 16 ||
        (lineBytes + 1) * qsizetype(height) > 64 * 1024 * 1024)
        return std::nullopt;
    auto raw = zlibstream::unpack(stream, (lineBytes + 1) * qsizetype(height));
    if (!raw)
        return std::nullopt;

    QImage image(int(width), int(height),
                 colourType == colourPalette ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (image.isNull())
        return std::nullopt;
    auto *lines = reinterpret_cast<uchar *>(raw->data());
    const uchar *above = nullptr;
    for (quint32 y = 0; y < height; ++y) {
        uchar *line = lines + qsizetype(y) * (lineBytes + 1);
        if (!unfilter(line[0], line + 1, above, lineBytes, bytesPerPixel))
            return std::nullopt;
        above = line + 1;
        uchar *out = image.scanLine(int(y));
        if (colourType == colourPalette) {
            std::memcpy(out, line + 1, size_t(lineBytes));
        } else {
            auto *pixels = reinterpret_cast<QRgb *>(out);
            for (quint32 x = 0; x < width; ++x)
                pixels[x] = qRgb(line[1 + 3 * x], line[2 + 3 * x], line[3 + 3 * x]);
        }
    }
    if (colourType == colourPalette) {
        // An index past the palette is left to Qt's reader to make sense of.
        if (pastPalette(image, int(palette.size())))
            return std::nullopt;
        image.setColorTable(palette);
    }
    if (dotsX > 0 && dotsY > 0) {
        image.setDotsPerMeterX(dotsX);
        image.setDotsPerMeterY(dotsY);
    }
    return image;
}

} // namespace fastpng
