#include "core/track/placement.h"

#include <gtest/gtest.h>

namespace {

TEST(Follow, CentresSmallPicturesAndScrollsLargeOnesWithinTheirEdges)
{
    const QSize area(800, 600);
    // Smaller in both directions: centred.
    EXPECT_EQ(placement::follow(area, QSize(301, 201), QPoint(10, 10)), QPoint(250, 200));
    // Larger: the truck in the middle of the area...
    EXPECT_EQ(placement::follow(area, QSize(2000, 2000), QPoint(1000, 1000)), QPoint(-600, -700));
    // ...never past the right or bottom edge...
    EXPECT_EQ(placement::follow(area, QSize(2000, 2000), QPoint(1990, 1990)), QPoint(-1200, -1400));
    // ...and flush with the left or top edge while the truck is in the first half.
    EXPECT_EQ(placement::follow(area, QSize(2000, 2000), QPoint(400, 300)), QPoint(0, 0));
    EXPECT_EQ(placement::follow(area, QSize(2000, 2000), QPoint(401, 301)), QPoint(-1, -1));
    // Exactly as large: 0.
    EXPECT_EQ(placement::follow(area, QSize(800, 600), QPoint(700, 500)), QPoint(0, 0));
}

TEST(Drag, StaysWithinTheAreaAndKeepsSmallPicturesCentred)
{
    const QSize area(800, 600);
    const QSize wide(1000, 500);
    // Grab at picture x 500 and move the pointer 50 to the left: the picture follows.
    EXPECT_EQ(placement::drag(area, wide, QPoint(-100, 50), QPoint(500, 10), QPoint(450, 10)),
              QPoint(-150, 50));
    // The left edge lies from -200 to 0, no further.
    EXPECT_EQ(placement::drag(area, wide, QPoint(-100, 50), QPoint(500, 10), QPoint(100, 10)),
              QPoint(-200, 50));
    EXPECT_EQ(placement::drag(area, wide, QPoint(-100, 50), QPoint(500, 10), QPoint(900, 10)),
              QPoint(0, 50));
    // Narrower than the area: the left edge is SW div 2 - W div 2 whatever the drag.
    EXPECT_EQ(
        placement::drag(area, QSize(301, 700), QPoint(250, -50), QPoint(5, 5), QPoint(200, 45)),
        QPoint(250, -10));
}

TEST(Cursor, HandWhenLargerInEitherDirection)
{
    EXPECT_TRUE(placement::canDrag(QSize(800, 600), QSize(801, 10)));
    EXPECT_TRUE(placement::canDrag(QSize(800, 600), QSize(10, 601)));
    EXPECT_FALSE(placement::canDrag(QSize(800, 600), QSize(800, 600)));
}

} // namespace
