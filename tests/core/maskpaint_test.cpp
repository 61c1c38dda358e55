// The track editor's pixel rules: the draft fill, the bucket fill and the brush.

#include "core/engine/probes.h"
#include "core/track/maskpaint.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/// Rows of characters as a picture: '.' road grey, ',' a lighter grey, 'g' grass, anything else
/// dark.
QImage pictureOf(const std::vector<std::string> &rows)
{
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const char c = rows[size_t(y)][size_t(x)];
            image.setPixel(x, y,
                           c == '.'   ? qRgb(120, 120, 120)
                           : c == ',' ? qRgb(135, 128, 110)
                           : c == 'g' ? qRgb(40, 160, 40)
                                      : qRgb(20, 20, 20));
        }
    return image;
}

/// The mask as rows: 'R' road, '#' wall, '?' anything else.
std::vector<std::string> rowsOf(const QImage &mask)
{
    std::vector<std::string> rows;
    for (int y = 0; y < mask.height(); ++y) {
        std::string row;
        for (int x = 0; x < mask.width(); ++x) {
            const QRgb c = mask.pixel(x, y);
            row += c == maskpaint::road ? 'R' : c == maskpaint::wall ? '#' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

/// The smallest rectangle holding every pixel in which a and b differ.
QRect changed(const QImage &a, const QImage &b)
{
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

TEST(MaskPaint, ColoursAreTheGroundsTheRulesRead)
{
    QImage mask = maskpaint::blankMask(QSize(6, 1));
    const QRgb colours[] = {maskpaint::road,     maskpaint::wall,     maskpaint::goal,
                            maskpaint::logPlace, maskpaint::barrier1, maskpaint::barrier2};
    for (int x = 0; x < 6; ++x)
        mask.setPixel(x, 0, colours[x]);
    const probes::Ground expected[] = {probes::Ground::Road,     probes::Ground::Wall,
                                       probes::Ground::Goal,     probes::Ground::Log,
                                       probes::Ground::Barrier1, probes::Ground::Barrier2};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(probes::groundAt(mask, QPoint(x, 0)), expected[x]) << x;
}

TEST(MaskPaint, DraftTakesWhatIsConnectedAndNearInColour)
{
    // A road with a lighter patch on it, an island of road colour not connected (only a corner
    // touches), and grass.
    const QImage picture = pictureOf({
        "..,,..g..",
        ".gg.g.g.g",
        "...g..g..",
        "ggggggggg",
        "g..ggg..g",
    });
    struct Case
    {
        int tolerance;
        std::vector<std::string> mask;
    } cases[] = {
        {5, {"RR#######", "R########", "RRR######", "#########", "#########"}},
        {20, {"RRRRRR###", "R##R#R###", "RRR#RR###", "#########", "#########"}},
    };
    for (const Case &c : cases) {
        const QImage mask =
            maskpaint::draft(picture, QRect(0, 0, 1, 1), qRgb(120, 120, 120), c.tolerance);
        EXPECT_EQ(mask.format(), QImage::Format_RGB32);
        EXPECT_EQ(rowsOf(mask), c.mask) << "tolerance " << c.tolerance;
    }
    // A seed whose own colour is not near the picked one: nothing is road.
    const QImage none = maskpaint::draft(picture, QRect(2, 0, 1, 1), qRgb(120, 120, 120), 5);
    EXPECT_EQ(rowsOf(none), std::vector<std::string>(5, std::string(9, '#')));
    EXPECT_TRUE(maskpaint::draft(picture, QRect(9, 0, 1, 1), qRgb(120, 120, 120), 5).isNull());

    // From an area: every near pixel of it starts the fill, so a marking at the start (the
    // lighter patch, the grass at (4, 1)) does not shut it in.
    const QImage fromArea = maskpaint::draft(picture, QRect(2, 0, 4, 2), qRgb(120, 120, 120), 5);
    EXPECT_EQ(rowsOf(fromArea), (std::vector<std::string>{"####RR###", "###R#R###", "####RR###",
                                                          "#########", "#########"}));
}

TEST(MaskPaint, BucketFillStaysInsideItsColour)
{
    QImage mask = maskpaint::blankMask(QSize(6, 4));
    // A road area of an L, and a road pixel touching it only by a corner.
    for (const QPoint p : {QPoint(1, 1), QPoint(2, 1), QPoint(3, 1), QPoint(1, 2), QPoint(4, 2)})
        mask.setPixel(p, maskpaint::road);
    const QImage before = mask;
    const QRect dirty = maskpaint::fill(mask, QPoint(1, 2), maskpaint::goal);
    EXPECT_EQ(dirty, QRect(1, 1, 3, 2));
    EXPECT_EQ(changed(before, mask), dirty);
    EXPECT_EQ(mask.pixel(4, 2), maskpaint::road) << "a corner does not connect";
    EXPECT_EQ(mask.pixel(3, 1), maskpaint::goal);

    const QImage filled = mask;
    EXPECT_TRUE(maskpaint::fill(mask, QPoint(1, 1), maskpaint::goal).isEmpty());
    EXPECT_TRUE(maskpaint::fill(mask, QPoint(-1, 0), maskpaint::road).isEmpty());
    EXPECT_EQ(mask, filled);
}

TEST(MaskPaint, BrushPaintsWithinHalfItsSizeOfTheSegment)
{
    struct Case
    {
        const char *what;
        QPoint from, to;
        int size;
        QRect painted; ///< the pixels that turn road, as a rectangle where they form one
        int count;
    } cases[] = {
        {"a dot of size 1", {5, 5}, {5, 5}, 1, {5, 5, 1, 1}, 1},
        {"a line of size 1", {2, 4}, {8, 4}, 1, {2, 4, 7, 1}, 7},
        {"a line of size 3 with round ends", {3, 4}, {7, 4}, 3, {2, 3, 7, 3}, 5 * 3 + 2 * 3},
        {"a dot of size 4", {5, 5}, {5, 5}, 4, {3, 3, 5, 5}, 13},
        {"clipped at the edge", {0, 0}, {0, 0}, 3, {0, 0, 2, 2}, 4},
    };
    for (const Case &c : cases) {
        QImage mask = maskpaint::blankMask(QSize(12, 10));
        const QImage before = mask;
        const QRect dirty = maskpaint::stroke(mask, c.from, c.to, c.size, maskpaint::road);
        const QRect got = changed(before, mask);
        EXPECT_EQ(got, c.painted) << c.what;
        EXPECT_TRUE(dirty.contains(got)) << c.what;
        EXPECT_TRUE(maskpaint::strokeBounds(c.from, c.to, c.size).contains(dirty)) << c.what;
        int count = 0;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                count += mask.pixel(x, y) == maskpaint::road;
        EXPECT_EQ(count, c.count) << c.what;
    }
}

TEST(MaskPaint, DiagonalStrokeLeavesNoGap)
{
    // A wall of width 1 drawn across a road must close it: no road path through it.
    QImage mask = maskpaint::blankMask(QSize(30, 30));
    mask.fill(maskpaint::road);
    maskpaint::stroke(mask, QPoint(0, 29), QPoint(29, 0), 1, maskpaint::wall);
    maskpaint::stroke(mask, QPoint(0, 3), QPoint(29, 17), 1, maskpaint::wall);
    QImage filled = mask;
    maskpaint::fill(filled, QPoint(0, 0), maskpaint::goal);
    EXPECT_EQ(filled.pixel(29, 29), maskpaint::road) << "the fill went through the line";
}

TEST(MaskPaint, RectangleIsClippedToTheMask)
{
    QImage mask = maskpaint::blankMask(QSize(8, 8));
    EXPECT_EQ(maskpaint::rectangle(mask, QPoint(10, 5), QPoint(6, 2), maskpaint::barrier1),
              QRect(QPoint(6, 2), QPoint(7, 5)));
    EXPECT_EQ(mask.pixel(7, 2), maskpaint::barrier1);
    EXPECT_EQ(mask.pixel(5, 2), maskpaint::wall);
    EXPECT_TRUE(
        maskpaint::rectangle(mask, QPoint(20, 20), QPoint(22, 22), maskpaint::road).isEmpty());
}

TEST(MaskPaint, ABlankMaskIsWallEverywhere)
{
    QImage mask = maskpaint::blankMask(QSize(40, 30));
    EXPECT_TRUE(maskpaint::isBlank(mask));
    for (const QRgb ground : {maskpaint::road, maskpaint::goal, maskpaint::barrier2}) {
        QImage painted = mask;
        painted.setPixel(39, 29, ground); // the last pixel of the last line
        EXPECT_FALSE(maskpaint::isBlank(painted)) << std::hex << ground;
    }
}
