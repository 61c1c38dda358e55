// A turned barrier: its picture given a quarter turn clockwise about its middle.
#include "core/track/barrierlook.h"

#include <gtest/gtest.h>

TEST(BarrierLook, ATurnedBarrierIsDrawnTransposedAboutTheSameMiddle)
{
    const QSize frame(209, 33);
    const TrackBarrier plain{QPoint(300, 400), 10};
    EXPECT_EQ(barrierlook::drawnRect(plain, frame), QRect(300, 400, 209, 33));
    TrackBarrier turned = plain;
    turned.turned = true;
    const QRect r = barrierlook::drawnRect(turned, frame);
    EXPECT_EQ(r.size(), QSize(33, 209));
    // The shift is half the difference of the sides, (209 - 33) / 2 = 88: right by it and up by
    // it.
    EXPECT_EQ(r.topLeft(), QPoint(300 + 88, 400 - 88));
    const QRectF before = QRectF(barrierlook::drawnRect(plain, frame));
    // Compared as QRectF because the middle, (404.5, 416.5), lies on half pixels that an integer
    // rectangle cannot express.
    EXPECT_EQ(QRectF(r).center(), before.center());
    EXPECT_EQ(barrierlook::drawnCorner(turned.corner, r.size(), true), r.topLeft());
    EXPECT_EQ(barrierlook::drawnCorner(plain.corner, frame, false), plain.corner);
}

TEST(BarrierLook, TheFrameTurnsClockwiseSoItsLeftEndComesToTheTop)
{
    QImage frame(20, 4, QImage::Format_ARGB32);
    frame.fill(Qt::white);
    frame.setPixel(0, 0, qRgb(255, 0, 0));  // the post's end, top left
    frame.setPixel(19, 3, qRgb(0, 0, 255)); // the arm's tip, bottom right
    EXPECT_EQ(barrierlook::drawnFrame(frame, false), frame);
    const QImage turned = barrierlook::drawnFrame(frame, true);
    // A clockwise quarter turn sends (x, y) to (height - 1 - y, x). With height 4, (0, 0) goes to
    // (3, 0) and (19, 3) to (0, 19), so two opposite corners tell it from a counterclockwise turn
    // or a plain transpose.
    ASSERT_EQ(turned.size(), QSize(4, 20));
    EXPECT_EQ(turned.pixel(3, 0), qRgb(255, 0, 0)) << "top left goes to top right";
    EXPECT_EQ(turned.pixel(0, 19), qRgb(0, 0, 255)) << "bottom right goes to bottom left";
}
