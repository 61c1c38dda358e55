// The track area's pictures: their sizes and what the mouse on the track picture reports.

#include "app/widgets/trackview.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Filled because a new QImage starts with uninitialised pixels.
QImage picture(int w, int h)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(Qt::darkGreen);
    return i;
}

// Sends one left-button event straight to the view. sendEvent returns only after the event is
// handled, so a test can check the reports on its next line. `held` is the buttons down after the
// event: the left one for a press or a drag, none for a release. A move names no button of its
// own.
void mouse(QWidget &view, QEvent::Type type, QPoint pos, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(pos), view.mapToGlobal(QPointF(pos)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &e);
}

/// What the view reported of the track picture.
struct Reports
{
    // The lambdas capture `this` and have no context object, so they stay connected as long as the
    // view lives. Declare the Reports after its view, send no mouse events once it is gone, and do
    // not copy it.
    explicit Reports(TrackView &view)
    {
        QObject::connect(&view, &TrackView::banaPressed,
                         [this](QPoint p, Qt::MouseButton) { pressed << p; });
        QObject::connect(&view, &TrackView::banaMoved, [this](QPoint p) { moved << p; });
        QObject::connect(&view, &TrackView::banaReleased,
                         [this](QPoint p, Qt::MouseButton) { released << p; });
    }
    QList<QPoint> pressed;
    QList<QPoint> moved;
    QList<QPoint> released;
};

} // namespace

TEST(TrackView, PicturesSizeToThePictureOrStretch)
{
    TrackView view;
    view.bana().setPicture(picture(1000, 700));
    EXPECT_EQ(view.bana().geometry().size(), QSize(1000, 700));
    view.bana().setPicture(QImage()); // nothing to show: the size stays
    EXPECT_EQ(view.bana().geometry().size(), QSize(1000, 700));

    // Unlike the track picture, this one keeps the size it was given: a 64 by 64 picture leaves it
    // at 0 by 0.
    TrackPicture &krock = view.Krock();
    krock.resize(0, 0);
    krock.setPicture(picture(64, 64));
    EXPECT_EQ(krock.geometry().size(), QSize(0, 0));
    krock.resize(50, 50);
    krock.move(-25, 10);
    EXPECT_EQ(krock.geometry(), QRect(-25, 10, 50, 50));
}

TEST(TrackView, TheTrackPictureReportsTheMouseInPictureCoordinates)
{
    TrackView view;
    view.resize(600, 400);
    view.bana().setPicture(picture(1000, 700));
    view.bana().move(-200, -100);
    view.Bil().setPicture(picture(84, 128));
    // The truck covers x 300 to 383 and y 200 to 327 of the view, so (310, 210) hits it.
    view.Bil().move(300, 200);
    view.Bil().show();
    Reports r(view);

    // A press on the truck is not a press on the track picture.
    mouse(view, QEvent::MouseButtonPress, QPoint(310, 210), Qt::LeftButton);
    mouse(view, QEvent::MouseButtonRelease, QPoint(310, 210), Qt::NoButton);
    EXPECT_TRUE(r.pressed.isEmpty());
    EXPECT_TRUE(r.released.isEmpty());

    // With the picture at (-200, -100), view point (10, 20) is 10 + 200, 20 + 100 in the picture.
    mouse(view, QEvent::MouseButtonPress, QPoint(10, 20), Qt::LeftButton);
    EXPECT_EQ(r.pressed, QList<QPoint>{QPoint(210, 120)});

    // The picture moves under the pointer; positions follow its placement of the moment.
    view.bana().move(-150, -100);
    // Picture and pointer both went 50 to the right, so the picture point is the same: 60 + 150 =
    // 210.
    mouse(view, QEvent::MouseMove, QPoint(60, 20), Qt::LeftButton);
    EXPECT_EQ(r.moved, QList<QPoint>{QPoint(210, 120)});

    mouse(view, QEvent::MouseButtonRelease, QPoint(60, 20), Qt::NoButton);
    EXPECT_EQ(r.released, QList<QPoint>{QPoint(210, 120)});
}

TEST(TrackView, HiddenPicturesAreNotInTheWay)
{
    TrackView view;
    view.resize(600, 400);
    view.bana().setPicture(picture(600, 400));
    // Placed at the corner it would cover (5, 5), were it not hidden.
    view.Bom1().setPicture(picture(209, 33));
    view.Bom1().move(0, 0);
    view.Bom1().hide();
    Reports r(view);
    mouse(view, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    EXPECT_EQ(r.pressed.size(), 1);
}
