// Where the aids' labels go: the most important first, each at the free place nearest the one it
// wants, beside what would cover it, or left out when nothing is free within its reach.
#include "core/engine/labelplacement.h"

#include <gtest/gtest.h>

#include <optional>

using labelplacement::Label;

namespace {

// One row of the table: a set of labels placed together, and where each must end up.
struct Case
{
    const char *what;
    // Each label is the rectangle it wants, its priority (the higher is placed first) and how far
    // it may move.
    QList<Label> labels;
    QList<QRectF> obstacles;
    // A null rectangle sets no bounds: rows without an area expect labels at negative coordinates.
    QRectF area;
    // In the order the labels were given, not the order of priority; nullopt is a label left out.
    QList<std::optional<QRectF>> expected;
};

QRectF at(double x, double y, double w = 10, double h = 10)
{
    return QRectF(x, y, w, h);
}

} // namespace

// Expected places follow from the shortest move. The label at (90, 20) clears the truck by moving
// 10 + g right, against 30 + g up or down and 100 + g left. In the pile of equal labels all four
// sides are 10 + g away, and the expected places settle the tie: above first, then below.
TEST(LabelPlacement, Table)
{
    // The clearance left between a label and what it was moved away from. A label moved in from
    // the area's edge gets none: it ends at x = 90 with its right side on 100.
    constexpr double g = labelplacement::gap;
    const Case cases[] = {
        {"a free label stays where it wants to be",
         {{at(5, 5), 0, 50}},
         {at(40, 40)},
         {},
         {at(5, 5)}},
        {"one under a truck goes beside it, on the nearer side",
         {{at(90, 20), 0, 100}},
         {at(0, 0, 100, 50)},
         {},
         {at(100 + g, 20)}},
        {"the nearer side is below",
         {{at(30, 38), 0, 100}},
         {at(0, 0, 100, 50)},
         {},
         {at(30, 50 + g)}},
        {"a side taken by another obstacle: the next nearest free side",
         {{at(30, 38), 0, 100}},
         {at(0, 0, 100, 50), at(0, 50, 100, 40)},
         {},
         {at(-10 - g, 38)}},
        {"without reach a covered label is left out",
         {{at(10, 10), 0, 0}, {at(60, 10), 0, 0}},
         {at(0, 0, 30, 30)},
         {},
         {std::nullopt, at(60, 10)}},
        {"the higher priority keeps its place, the other moves aside",
         {{at(0, 0), 1, 30}, {at(4, 0), 5, 30}},
         {},
         {},
         {at(4 - 10 - g, 0), at(4, 0)}},
        {"equal priorities: the first given keeps its place",
         {{at(0, 0), 2, 0}, {at(4, 0), 2, 0}, {at(8, 0), 1, 0}, {at(12, 0), 3, 0}},
         {},
         {},
         {at(0, 0), std::nullopt, std::nullopt, at(12, 0)}},
        {"a pile of equal labels spreads out rather than overlap",
         {{at(0, 0), 0, 40}, {at(0, 0), 0, 40}, {at(0, 0), 0, 40}},
         {},
         {},
         {at(0, 0), at(0, -10 - g), at(0, 10 + g)}},
        {"the area keeps a label inside, moved in along the edge",
         {{at(95, 50), 0, 20}},
         {},
         at(0, 0, 100, 100),
         {at(90, 50)}},
        {"a label that cannot get inside the area within its reach is left out",
         {{at(150, 50), 0, 20}},
         {},
         at(0, 0, 100, 100),
         {std::nullopt}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto placed = labelplacement::place(c.labels, c.obstacles, c.area);
        // Must stop the test on a mismatch, since the loop indexes both lists with the same i.
        ASSERT_EQ(placed.size(), c.expected.size());
        for (qsizetype i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].has_value(), c.expected[i].has_value()) << i;
            // A label missing on one side is already reported above; neither side may be
            // dereferenced then.
            if (placed[i] && c.expected[i]) {
                EXPECT_EQ(*placed[i], *c.expected[i]) << i;
            }
        }
    }
}

TEST(LabelPlacement, ManyLabelsNeverOverlapObstaclesOrEachOther)
{
    // A crowded corner: twenty numbers starting within a few pixels of each other beside a truck
    // and a barrier, as short lines at a barrier give them.
    QList<Label> labels;
    // The wanted places span x 100 to 109 and y 100 to 108, so every 20 × 20 label starts wholly
    // inside the first obstacle and has to move.
    for (int i = 0; i < 20; ++i)
        labels << Label{at(100 + (i % 4) * 3, 100 + (i / 4) * 2, 20, 20), i % 3, 80};
    // The two obstacles share the edge x = 150, so there is no room between them.
    const QList<QRectF> obstacles{at(60, 60, 90, 90), at(150, 40, 40, 160)};
    const QRectF area(0, 0, 400, 300);
    const auto placed = labelplacement::place(labels, obstacles, area);
    int shown = 0;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        // Being left out is a valid answer here; the count after the loop limits how often.
        if (!placed[i])
            continue;
        ++shown;
        EXPECT_TRUE(area.contains(*placed[i])) << i;
        // QRectF::intersects is false for rectangles that merely share an edge, so touching would
        // pass.
        for (const QRectF &o : obstacles)
            EXPECT_FALSE(placed[i]->intersects(o)) << i;
        // Starting at i + 1 compares each pair once and no label with itself.
        for (qsizetype j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[j] && placed[i]->intersects(*placed[j])) << i << " " << j;
    }
    // Without this, an answer that left out every label would pass all the checks above.
    EXPECT_GE(shown, 10) << "there is room around the truck for most of them";
}

// Unlike place, oneBox returns a plain rectangle, so it has no way to leave the box out.
TEST(LabelPlacement, OneBoxKeepsClearOfWhatItAvoidsAndInsideTheArea)
{
    const QRectF area(0, 0, 300, 200);
    struct OneCase
    {
        const char *what;
        QRectF wanted;
        QList<QRectF> avoid;
    };
    // A box 80 × 40 fits the 300 × 200 area up to x = 220 and y = 160. In the last row the avoided
    // label fills the corner from (200, 120), so moving the box inside is not enough: it must also
    // go left of or above that label.
    const OneCase cases[] = {
        {"free", at(10, 10, 80, 40), {}},
        {"past the right edge", at(260, 10, 80, 40), {}},
        {"past the bottom right corner", at(280, 190, 80, 40), {}},
        {"over a label at the corner", at(250, 150, 80, 40), {at(200, 120, 100, 80)}},
    };
    for (const OneCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QRectF box = labelplacement::oneBox(c.wanted, c.avoid, area);
        // The box may be moved but not shrunk to fit.
        EXPECT_EQ(box.size(), c.wanted.size());
        EXPECT_TRUE(area.contains(box));
        for (const QRectF &a : c.avoid)
            EXPECT_FALSE(box.intersects(a));
    }
    // The loop checks only that a box is clear and inside; this pins that a free one does not move
    // at all.
    EXPECT_EQ(labelplacement::oneBox(at(10, 10, 80, 40), {}, area), at(10, 10, 80, 40));
    // Larger than the area: at its top left.
    EXPECT_EQ(labelplacement::oneBox(at(50, 50, 400, 40), {}, area).topLeft(), QPointF(0, 50));
}
