// The quick PNG reader of the masks and its unpacking of zlib streams: the same bytes and the
// same image as zlib and Qt's own reader give, and nothing where it cannot be sure of that.

#include "core/track/fastpng.h"
#include "core/track/zlibstream.h"

#include <QBuffer>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>
#include <random>
#include <zlib.h>

namespace {

// ---- zlib streams

/// `data` packed by zlib with a level and a strategy.
QByteArray packed(const QByteArray &data, int level, int strategy)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, 15, 8, strategy), Z_OK);
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

/// Bytes of the kinds a PNG holds: long runs (a mask), noise (a photograph), short repeats.
QByteArray sample(int kind)
{
    std::mt19937 random(7);
    QByteArray data;
    while (data.size() < 300000) {
        switch (kind) {
        case 0: // runs of one byte, some longer than a match can be
            data.append(int(random() % 600) + 1, char('0' + random() % 4));
            break;
        case 1:
            data.append(char(random()));
            break;
        default: // repeats a few bytes back, the copy overlapping itself
            data.append(QByteArray("abcab").left(int(random() % 5) + 1).repeated(7));
            data.append(char(random() % 3));
        }
    }
    return data;
}

TEST(ZlibStream, UnpacksWhatZlibPacks)
{
    const struct
    {
        int level;
        int strategy;
    } ways[] = {{0, Z_DEFAULT_STRATEGY},
                {1, Z_DEFAULT_STRATEGY},
                {6, Z_DEFAULT_STRATEGY},
                {9, Z_DEFAULT_STRATEGY},
                {6, Z_RLE},
                {6, Z_HUFFMAN_ONLY},
                {6, Z_FIXED},
                {6, Z_FILTERED}};
    for (int kind = 0; kind < 3; ++kind) {
        const QByteArray data = sample(kind);
        for (const auto &way : ways) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", level " << way.level
                                            << ", strategy " << way.strategy);
            EXPECT_EQ(zlibstream::unpack(packed(data, way.level, way.strategy), data.size()), data);
        }
    }
    EXPECT_EQ(zlibstream::unpack(packed({}, 6, Z_DEFAULT_STRATEGY), 0), QByteArray());
}

TEST(ZlibStream, RefusesWhatIsNotExactlyTheStream)
{
    const QByteArray data = sample(0);
    const QByteArray stream = packed(data, 6, Z_DEFAULT_STRATEGY);
    QByteArray badCheck = stream;
    badCheck[badCheck.size() - 1] = char(badCheck.back() ^ 1);
    QByteArray badHeader = stream;
    badHeader[1] = char(badHeader[1] ^ 1);
    QByteArray badData = stream;
    badData[stream.size() / 2] = char(~badData[stream.size() / 2]);
    const struct
    {
        const char *what;
        QByteArray stream;
        qsizetype size;
    } cases[] = {
        {"cut short", stream.chopped(5), data.size()},
        {"cut in the check", stream.chopped(1), data.size()},
        {"wrong check", badCheck, data.size()},
        {"wrong header", badHeader, data.size()},
        {"damaged", badData, data.size()},
        {"more after it", stream + QByteArray(1, '\0'), data.size()},
        {"unpacks to more", stream, data.size() - 1},
        {"unpacks to less", stream, data.size() + 1},
        {"nothing", QByteArray(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(zlibstream::unpack(c.stream, c.size), std::nullopt) << c.what;
}

// ---- PNG pictures, made here part by part so that every filter and kind of part is met

void appendChunk(QByteArray &png, const char *type, const QByteArray &data)
{
    char length[4];
    qToBigEndian(quint32(data.size()), length);
    png.append(length, 4);
    const QByteArray body = QByteArray(type, 4) + data;
    png.append(body);
    char crc[4];
    qToBigEndian(
        quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))),
        crc);
    png.append(crc, 4);
}

struct Png
{
    int colourType = 3; ///< 3 palette, 2 RGB, 0 grey
    int interlace = 0;
    QByteArray palette = QByteArray::fromHex("ffffff000000"
                                             "00ff00ff0000"
                                             "0000ffff00ff");
    QList<std::pair<QByteArray, QByteArray>> extra; ///< parts before the image data
    /// The bytes of each line, unfiltered: `channels` a pixel.
    QList<QByteArray> lines;

    QByteArray bytes() const
    {
        const int channels = colourType == 2 ? 3 : 1;
        QByteArray header(13, '\0');
        qToBigEndian(quint32(lines[0].size() / channels), header.data());
        qToBigEndian(quint32(lines.size()), header.data() + 4);
        header[8] = 8;
        header[9] = char(colourType);
        header[12] = char(interlace);
        // Each line with its own filter in turn: none, sub, up, average, Paeth.
        QByteArray filtered;
        for (qsizetype y = 0; y < lines.size(); ++y) {
            const int filter = int(y % 5);
            filtered.append(char(filter));
            const QByteArray &line = lines[y];
            for (qsizetype i = 0; i < line.size(); ++i) {
                const int a = i >= channels ? uchar(line[i - channels]) : 0;
                const int b = y > 0 ? uchar(lines[y - 1][i]) : 0;
                const int c = y > 0 && i >= channels ? uchar(lines[y - 1][i - channels]) : 0;
                const int p = a + b - c;
                const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                const int predicted[] = {0, a, b, (a + b) / 2,
                                         pa <= pb && pa <= pc ? a
                                         : pb <= pc           ? b
                                                              : c};
                filtered.append(char(uchar(line[i]) - predicted[filter]));
            }
        }
        QByteArray png("\x89PNG\r\n\x1a\n", 8);
        appendChunk(png, "IHDR", header);
        if (colourType == 3)
            appendChunk(png, "PLTE", palette);
        for (const auto &[type, data] : extra)
            appendChunk(png, type.constData(), data);
        appendChunk(png, "IDAT", packed(filtered, 6, Z_DEFAULT_STRATEGY));
        appendChunk(png, "IEND", {});
        return png;
    }
};

/// Lines of `width` × `height` pixels of `channels` bytes that no filter predicts well.
QList<QByteArray> lines(int width, int height, int channels, int highest = 255)
{
    std::mt19937 random(3);
    QList<QByteArray> out;
    for (int y = 0; y < height; ++y) {
        QByteArray line;
        for (int x = 0; x < width * channels; ++x)
            line.append(char(x < 9 ? (x * 37 + y * 11) % (highest + 1)
                                   : int(random() % uint(highest + 1))));
        out.append(line);
    }
    return out;
}

/// What Qt's own reader makes of `png`.
QImage byQt(const QByteArray &png)
{
    return QImage::fromData(png, "PNG");
}

void expectAsQt(const QByteArray &png)
{
    const QImage qt = byQt(png);
    ASSERT_FALSE(qt.isNull());
    const auto quick = fastpng::decode(png);
    ASSERT_TRUE(quick.has_value());
    EXPECT_EQ(quick->format(), qt.format());
    EXPECT_EQ(quick->colorTable(), qt.colorTable());
    EXPECT_EQ(quick->dotsPerMeterX(), qt.dotsPerMeterX());
    EXPECT_EQ(*quick, qt);
}

TEST(FastPng, GivesWhatQtGivesForPaletteAndRgbWithEveryFilter)
{
    Png palette;
    palette.lines = lines(37, 23, 1, 5);
    expectAsQt(palette.bytes());
    Png rgb;
    rgb.colourType = 2;
    rgb.lines = lines(29, 17, 3);
    expectAsQt(rgb.bytes());
    // With the resolution a painting program writes.
    palette.extra = {{"pHYs", QByteArray::fromHex("00000ec400000ec401")}};
    expectAsQt(palette.bytes());
}

TEST(FastPng, GivesWhatQtGivesForTheMasksQtWrites)
{
    // The masks as the program writes them: its own from an Indexed8 picture, a painted one
    // from RGB32.
    QImage painted(300, 200, QImage::Format_RGB32);
    painted.fill(Qt::black);
    {
        QPainter p(&painted);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::white);
        p.drawEllipse(20, 20, 260, 160);
        p.fillRect(140, 90, 20, 20, Qt::green);
    }
    const QImage indexed = painted.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    for (const QImage &mask : {painted, indexed}) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(mask.save(&buffer, "PNG"));
        expectAsQt(png);
    }
}

TEST(FastPng, LeavesOtherKindsToQt)
{
    const auto with = [](auto change) {
        Png png;
        png.lines = lines(16, 9, 1, 5);
        change(png);
        return png.bytes();
    };
    const QByteArray ordinary = with([](Png &) {});
    QByteArray badCrc = ordinary;
    badCrc[8 + 8 + 13] = char(badCrc[8 + 8 + 13] ^ 1); // the header's check value
    const struct
    {
        const char *what;
        QByteArray png;
    } cases[] = {
        {"grey", with([](Png &p) { p.colourType = 0; })},
        {"interlaced", with([](Png &p) { p.interlace = 1; })},
        {"transparency", with([](Png &p) {
             p.extra = {{"tRNS", QByteArray(1, '\0')}};
         })},
        {"gamma", with([](Png &p) {
             p.extra = {{"gAMA", QByteArray::fromHex("0000b18f")}};
         })},
        {"text", with([](Png &p) {
             p.extra = {{"tEXt", QByteArray("Title\0Bana", 10)}};
         })},
        {"an index past the palette", with([](Png &p) { p.lines[3][7] = 6; })},
        {"a damaged header", badCrc},
        {"not PNG", QByteArray("GIF89a")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fastpng::decode(c.png), std::nullopt) << c.what;
}

} // namespace
