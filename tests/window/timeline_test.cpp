// The barrier timeline drawn into an image: the bands follow the phase function, the truck's
// bars and the cursor sit at their moments, and dragging the cursor tells where to.

#include "app/aids/timeline.h"

#include "core/track/barrier.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// The expected state comes straight from the barrier's start and the phase function, not from the
// widget, so a band drawn out of step with the rhythm can't agree with it by accident.
bool openAt(int which, qint64 t)
{
    return !barrier::isClosed(barrier::phaseAt(barrier::startOf(which), t).phase);
}

/// Three lines over nine seconds; the truck on barrier 1's ground from 0,5 to 2 s: closed
/// until it opens at 1,25 s.
RunRecord knownRecord()
{
    RunRecord r;
    r.track = 10;
    const qint64 starts[] = {0, 2000, 6000, 9000};
    for (int i = 0; i < 3; ++i) {
        RunStep s;
        s.line = i;
        s.t0 = starts[i];
        s.t1 = starts[i + 1];
        r.steps << s;
    }
    RunEvent ground;
    ground.kind = RunEvent::Kind::BarrierGround;
    ground.t = ground.from = 500;
    ground.to = 2000;
    ground.barrier = 1;
    r.events << ground;
    return r;
}

// Each call draws the whole widget afresh, so the pixel shows the state set just before it. Widget
// coordinates are used as image coordinates, which needs a device pixel ratio of 1.
QRgb pixel(Timeline &t, int x, int y)
{
    return t.grab().toImage().pixel(x, y);
}

// `held` is the button state after the event, as Qt reports it: the left button for a press or a
// drag, none for a release. sendEvent delivers at once, so what the widget signals has arrived
// when this returns.
void mouse(QWidget &w, QEvent::Type type, int x, Qt::MouseButtons held)
{
    const QPointF pos(x, w.height() / 2);
    QMouseEvent e(type, pos, w.mapToGlobal(pos),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

} // namespace

TEST(Timeline, BandsFollowThePhaseFunctionBeforeAndDuringARun)
{
    Timeline t;
    t.setBarriers(true, true);
    t.resize(800, Timeline::preferredHeight(true, true));
    const RunRecord record = knownRecord();

    struct View
    {
        const char *what;
        const RunRecord *record;
        std::optional<qint64> cursor;
    };
    // The first view has neither record nor cursor. In the second the cursor is far past the
    // record's end at 9000 ms, so the bands must also be right on a page that doesn't start at 0.
    const View views[] = {
        {"before a run, from the start", nullptr, std::nullopt},
        {"a cursor far on pages the axis", &record, 61000},
    };
    for (const View &v : views) {
        SCOPED_TRACE(v.what);
        t.setRecord(v.record);
        t.setTimeMark(v.cursor);
        const QImage image = t.grab().toImage();
        const qint64 from = t.viewStart();
        // The moment at the widget's right edge, at 25 ms a pixel: if the plot began at x = 100,
        // its 700 pixels would span 17500 ms.
        const qint64 to = from + (t.width() - t.xOf(from)) * 25;
        if (v.cursor) {
            EXPECT_GT(from, 0);
            EXPECT_LT(from, *v.cursor);
        }
        for (const int which : {1, 2}) {
            const QRect band = t.bandRect(which);
            ASSERT_FALSE(band.isEmpty());
            // The band's edge row, clear of the truck's bars and the cursor.
            for (qint64 tick = from; tick < to; tick += barrier::tickMs) {
                // Both the start and the middle of each tick are sampled. The middle of the last
                // tick can fall beyond the edge, hence the check against `to` below.
                for (const qint64 ms : {tick, tick + barrier::tickMs / 2}) {
                    const int x = t.xOf(ms);
                    if (ms >= to || (v.cursor && std::abs(x - t.xOf(*v.cursor)) < 8))
                        continue;
                    const QColor c = image.pixelColor(x, band.top() + 1);
                    const bool open = openAt(which, ms);
                    // A closed stretch is hatched in two colours and the sampled pixel may hit
                    // either; an open one has a single colour.
                    const bool closedColours =
                        c == Timeline::closedColour() || c == Timeline::closedHatchColour();
                    ASSERT_TRUE(open ? c == Timeline::openColour() : closedColours)
                        << which << " at " << ms << ": " << c.name().toStdString();
                }
            }
        }
    }
}

TEST(Timeline, TheTrucksBarsLineMarksAndCursorSitAtTheirMoments)
{
    Timeline t;
    t.setBarriers(true, false);
    t.resize(800, Timeline::preferredHeight(true, false));
    const RunRecord record = knownRecord();
    t.setRecord(&record);
    t.setTimeMark(5000);
    // The pixel positions below assume the first page, so a view that had moved on stops the test
    // here.
    ASSERT_EQ(t.viewStart(), 0);
    EXPECT_TRUE(t.bandRect(2).isEmpty());

    const QRect band = t.bandRect(1);
    const int middle = band.center().y();
    // The truck's bar runs from 500 to 2000 ms and the barrier opens at 1250, so 800 and 1600 lie
    // on either side of the change. Another rhythm would stop the test here rather than as a
    // puzzling colour.
    ASSERT_FALSE(openAt(1, 800));
    ASSERT_TRUE(openAt(1, 1600));
    EXPECT_EQ(QColor(pixel(t, t.xOf(800), middle)), Timeline::groundClosedColour());
    EXPECT_EQ(QColor(pixel(t, t.xOf(1600), middle)), Timeline::groundOpenColour());
    // Outside the bar the band shows the barrier itself.
    EXPECT_EQ(QColor(pixel(t, t.xOf(3000), middle)), Timeline::openColour());
    EXPECT_EQ(QColor(pixel(t, t.xOf(5000), middle)), Timeline::cursorColour());
    EXPECT_EQ(QColor(pixel(t, t.xOf(5000), t.linesRect().center().y())), Timeline::cursorColour());

    // A tick of text colour at each line's start, none between.
    const QColor text = t.palette().color(QPalette::WindowText);
    const int tickY = t.linesRect().top() + 1;
    for (const RunStep &s : record.steps)
        EXPECT_EQ(QColor(pixel(t, t.xOf(s.t0), tickY)), text) << s.line;
    EXPECT_NE(QColor(pixel(t, t.xOf(4000), tickY)), text);

    EXPECT_EQ(t.accessibleName(), QStringLiteral("Tidslinje"));
    EXPECT_TRUE(t.accessibleDescription().contains(
        QStringLiteral("Lastbilen var vid bom 1 från 0,5 till 2,0 sekunder, en stund medan bommen "
                       "var stängd.")))
        << t.accessibleDescription().toStdString();
    t.setTimeMark(std::nullopt);
    EXPECT_NE(QColor(pixel(t, t.xOf(5000), middle)), Timeline::cursorColour());
}

TEST(Timeline, DraggingTheCursorTellsTheMomentWithinTheRun)
{
    Timeline t;
    t.setBarriers(true, false);
    t.resize(800, Timeline::preferredHeight(true, false));
    const RunRecord record = knownRecord();
    t.setRecord(&record);
    t.setTimeMark(9000);
    QList<qint64> told;
    QObject::connect(&t, &Timeline::scrubbed, [&](qint64 ms) { told << ms; });

    // Not while a run goes on.
    mouse(t, QEvent::MouseButtonPress, t.xOf(3000), Qt::LeftButton);
    mouse(t, QEvent::MouseButtonRelease, t.xOf(3000), Qt::NoButton);
    EXPECT_TRUE(told.isEmpty());

    t.setScrubbable(true);
    mouse(t, QEvent::MouseButtonPress, t.xOf(3000), Qt::LeftButton);
    // Exact moments can be expected because they fall on whole pixels: 4250 / 25 = 170 pixels from
    // the run's start.
    mouse(t, QEvent::MouseMove, t.xOf(4250), Qt::LeftButton);
    mouse(t, QEvent::MouseMove, t.width() + 50, Qt::LeftButton); // past the run's end
    mouse(t, QEvent::MouseMove, 2, Qt::LeftButton);              // over the row labels
    mouse(t, QEvent::MouseButtonRelease, 2, Qt::NoButton);
    mouse(t, QEvent::MouseMove, t.xOf(6000), Qt::NoButton); // released: no longer dragging
    // The press and the three held moves each tell one moment, held within 0 and 9000; the release
    // and the move after it tell none.
    EXPECT_EQ(told, (QList<qint64>{3000, 4250, 9000, 0}));
    // The widget moves its own cursor while dragged: nothing here answers the signal with
    // setTimeMark.
    EXPECT_EQ(t.cursorMs(), 0);
}

TEST(Timeline, TheWheelScrollsTheAxis)
{
    Timeline t;
    t.resize(800, Timeline::preferredHeight(false, false));
    const RunRecord record = knownRecord();
    t.setRecord(&record);
    const auto wheel = [&](int dy) {
        const QPointF pos(100, 10);
        QWheelEvent e(pos, t.mapToGlobal(pos), QPoint(), QPoint(0, dy), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&t, &e);
    };
    // A wheel notch is 120 units, so two notches forward scroll 4000 ms, 2000 for each. The four
    // notches back would reach -4000 and stop at 0.
    wheel(-240);
    EXPECT_EQ(t.viewStart(), 4000);
    wheel(480); // never before the run's start
    EXPECT_EQ(t.viewStart(), 0);
}

TEST(Timeline, WhereNumbersCollideThePauseAndTheFailedLineKeepTheirs)
{
    // Short lines close together: a pause among quick turns, and a crash right after a turn.
    RunRecord r;
    const qint64 starts[] = {0, 60, 120, 180, 240, 3000, 3060, 3120};
    for (int i = 0; i < 7; ++i) {
        RunStep s;
        s.line = i;
        s.command = i == 2 ? Command::Pause : Command::TurnLeft;
        s.t0 = starts[i];
        s.t1 = starts[i + 1];
        r.steps << s;
    }
    r.steps[6].command = Command::Forward;
    r.steps[6].endedBy = LineEnd::Crash;
    Timeline t;
    t.resize(800, Timeline::preferredHeight(false, false));
    t.setRecord(&r);

    const QList<std::pair<int, QRect>> numbers = t.lineNumbers();
    QList<int> lines;
    for (const auto &[line, box] : numbers)
        lines << line;
    EXPECT_TRUE(lines.contains(2)) << "the pause";
    EXPECT_TRUE(lines.contains(6)) << "the failed line";
    // If all seven numbers fitted, the two checks above would prove nothing about which ones give
    // way.
    EXPECT_LT(lines.size(), 7) << "they do collide";
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        for (qsizetype j = i + 1; j < numbers.size(); ++j)
            EXPECT_FALSE(numbers[i].second.intersects(numbers[j].second));
    }
}

TEST(Timeline, AxisLabelsAreWholeAtBothEdges)
{
    Timeline t;
    t.resize(500, Timeline::preferredHeight(false, false));
    const RunRecord record = knownRecord();
    t.setRecord(&record);
    const int plotLeft = t.linesRect().left();
    // Page the axis to many starts within a few seconds: a tick near either edge each time.
    for (qint64 cursor = 30000; cursor < 34000; cursor += 75) {
        t.setTimeMark(cursor);
        const QList<std::pair<QString, QRect>> labels = t.axisLabels();
        // Without a label the loop below would pass with nothing checked.
        ASSERT_FALSE(labels.isEmpty());
        for (const auto &[label, box] : labels) {
            EXPECT_GT(box.left(), plotLeft) << label.toStdString() << " at " << t.viewStart();
            EXPECT_LT(box.right(), t.width() - 1) << label.toStdString() << " at " << t.viewStart();
            // Without its last two characters the label is a number of seconds: 32 gives the tick
            // at 32000 ms.
            const int tick = t.xOf(label.chopped(2).toLongLong() * 1000);
            EXPECT_GE(tick, plotLeft);
            // A label near an edge may be pushed inwards, but by no more than half its width and a
            // pixel: a box 40 wide may sit 21 pixels off its tick.
            EXPECT_LE(std::abs(box.center().x() - tick), box.width() / 2 + 1) << "under its tick";
        }
    }
}
