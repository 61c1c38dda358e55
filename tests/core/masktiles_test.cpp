// A mask's tiles kept at one byte a pixel: packed and put back, every pixel comes back as it was,
// whatever colours the mask holds, and a tile of one colour is one byte.

#include "core/track/maskpaint.h"
#include "core/track/masktiles.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

/// A 150 × 100 mask: its tiles on the right and at the bottom are cut by its edge.
QImage maskOf(const std::function<QRgb(int x, int y)> &colour)
{
    QImage mask(150, 100, QImage::Format_RGB32);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            mask.setPixel(x, y, colour(x, y));
    return mask;
}

} // namespace

TEST(MaskTiles, EveryTileComesBackAsItWasAtTheSizeItsColoursNeed)
{
    const QRgb grounds[] = {maskpaint::road,     maskpaint::wall,     maskpaint::goal,
                            maskpaint::logPlace, maskpaint::barrier1, maskpaint::barrier2};
    enum Size
    {
        Solid,
        OneBytePerPixel,
        AsItIs
    };
    struct Case
    {
        const char *what;
        std::function<QRgb(int, int)> colour;
        Size size; ///< of the tile at the top left
    } cases[] = {
        {"all wall", [](int, int) { return maskpaint::wall; }, Solid},
        {"the grounds in stripes", [&](int x, int) { return grounds[x / 7 % 6]; }, OneBytePerPixel},
        {"a ground the table does not start with",
         [](int x, int y) { return x + y < 80 ? qRgb(200, 200, 200) : maskpaint::road; },
         OneBytePerPixel},
        // A picture saved as a mask: far more colours than a table of 256 holds.
        {"a colour a pixel", [](int x, int y) { return qRgb(x, y, (x * y) & 0xFF); }, AsItIs},
    };
    for (const Case &c : cases) {
        const QImage mask = maskOf(c.colour);
        masktiles::Palette palette;
        QImage back(mask.size(), QImage::Format_RGB32);
        back.fill(Qt::black);
        const QList<int> tiles = masktiles::tilesOf(mask.rect(), mask.size());
        ASSERT_EQ(tiles.size(), 6) << c.what; // 3 across, 2 down
        for (const int n : tiles) {
            const QRect rect = masktiles::tileRect(n, mask.size());
            const QByteArray packed = masktiles::pack(mask, rect, palette);
            if (n == 0) {
                const qsizetype pixels = qsizetype(rect.width()) * rect.height();
                EXPECT_EQ(packed.size(), c.size == Solid             ? 1
                                         : c.size == OneBytePerPixel ? pixels
                                                                     : 4 * pixels)
                    << c.what;
            }
            masktiles::unpack(back, rect, packed, palette);
            EXPECT_TRUE(masktiles::same(mask, back, rect)) << c.what << ", tile " << n;
        }
        EXPECT_EQ(back, mask) << c.what;
    }
}

TEST(MaskTiles, ARectangleTouchesTheTilesItCrossesAndNoneOutsideTheMask)
{
    const QSize size(150, 100);
    EXPECT_EQ(masktiles::tilesOf(QRect(60, 60, 10, 10), size), (QList<int>{0, 1, 3, 4}));
    EXPECT_EQ(masktiles::tilesOf(QRect(140, 90, 50, 50), size), QList<int>{5});
    EXPECT_TRUE(masktiles::tilesOf(QRect(-20, -20, 10, 10), size).isEmpty());
    EXPECT_EQ(masktiles::tileRect(5, size), QRect(128, 64, 22, 36));
}
