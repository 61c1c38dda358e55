// The trail of a run drawn from its record: the stretches in the trail colour, each line's
// number where it begins, the crash ring, and a click finding its line.
#include "paper/trailpainter.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// Up 200 pixels, a right turn, a pause, right 150 pixels into a wall.
RunRecord knownRun()
{
    RunRecord r;
    r.startPose = Pose{100, 400, 90, false};
    const Pose a = r.startPose;
    const Pose b{100, 200, 90, false};
    const Pose c{100, 200, 0, false};
    const Pose d{250, 200, 0, false};
    r.steps << RunStep{0, u"Kör framåt(200)"_s, Command::Forward, 200, a, b, 0, 1000}
            << RunStep{1, u"Sväng höger(90)"_s, Command::TurnRight, 90, b, c, 1000, 1300}
            << RunStep{2, u"Pausa(500)"_s, Command::Pause, 500, c, c, 1300, 1800}
            << RunStep{3,    u"Kör framåt(300)"_s, Command::Forward, 300, c, d, 1800,
                       2800, LineEnd::Crash};
    RunEvent crash;
    crash.t = 2500;
    crash.kind = RunEvent::Kind::Crash;
    crash.x = 300;
    crash.y = 200;
    crash.what = probes::CrashKind::Wall;
    r.events << crash;
    r.outcome = RunOutcome::Crash;
    return r;
}

QImage drawn(const RunRecord &r, const std::optional<trailpainter::Look> &look)
{
    QImage image(500, 500, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 40));
    QPainter painter(&image);
    if (look)
        trailpainter::paint(painter, r, *look);
    trailpainter::paintCrash(painter, r);
    return image;
}

bool darkPixelNear(const QImage &image, QPoint centre, int reach)
{
    for (int y = centre.y() - reach; y <= centre.y() + reach; ++y)
        for (int x = centre.x() - reach; x <= centre.x() + reach; ++x)
            if (qGray(image.pixel(x, y)) < 80)
                return true;
    return false;
}

} // namespace

TEST(Trail, StretchesNumbersAndTheCrashRing)
{
    const RunRecord r = knownRun();
    const QImage image = drawn(r, trailpainter::Look{});
    const QRgb trail = trailpainter::trailColour().rgb();
    // Along both moves, away from the numbers and signs.
    for (const QPoint p :
         {QPoint(100, 350), QPoint(100, 300), QPoint(100, 250), QPoint(160, 200), QPoint(200, 200)})
        EXPECT_EQ(image.pixel(p), trail) << p.x() << "," << p.y();
    // Off the path the track shows through.
    EXPECT_EQ(image.pixel(150, 300), QColor(40, 120, 40).rgb());
    // Each line is numbered where it begins, or beside it where the numbers crowd: a white
    // disc with a dark digit in it.
    const trailpainter::Layout layout = trailpainter::layout(r, {});
    QList<QRectF> numbers;
    for (const trailpainter::Label &l : layout.labels) {
        if (l.kind == trailpainter::Label::Kind::Number)
            numbers << l.box;
    }
    ASSERT_EQ(numbers.size(), 4);
    EXPECT_EQ(numbers[0].center(), QPointF(100.5, 400.5));
    for (const QRectF &box : numbers) {
        const QPoint n = box.center().toPoint();
        EXPECT_EQ(image.pixel(n + QPoint(-6, 0)), QColor(Qt::white).rgb()) << n.x() << "," << n.y();
        EXPECT_TRUE(darkPixelNear(image, n, 3)) << n.x() << "," << n.y();
    }
    // The crash ring around the point that hit the wall.
    EXPECT_EQ(image.pixel(300 + 14, 200), trailpainter::crashColour().rgb());
    EXPECT_EQ(image.pixel(300, 200 - 14), trailpainter::crashColour().rgb());
}

TEST(Trail, SelectedFadedHiddenAndLive)
{
    const RunRecord r = knownRun();
    trailpainter::Look selected;
    selected.selectedLine = 3;
    const QImage a = drawn(r, selected);
    EXPECT_EQ(a.pixel(200, 200), trailpainter::selectedColour().rgb());
    EXPECT_EQ(a.pixel(100, 300), trailpainter::trailColour().rgb());

    trailpainter::Look faded;
    faded.faded = true;
    const QImage b = drawn(r, faded);
    EXPECT_NE(b.pixel(100, 300), trailpainter::trailColour().rgb());
    EXPECT_NE(b.pixel(100, 300), QColor(40, 120, 40).rgb());

    // Without the trail only the crash ring is left.
    const QImage c = drawn(r, std::nullopt);
    EXPECT_EQ(c.pixel(100, 300), QColor(40, 120, 40).rgb());
    EXPECT_EQ(c.pixel(314, 200), trailpainter::crashColour().rgb());

    // During the run the last line reaches only to where the truck is.
    trailpainter::Look live;
    live.live = Pose{180, 200, 0, false};
    const QImage d = drawn(r, live);
    EXPECT_EQ(d.pixel(170, 200), trailpainter::trailColour().rgb());
    EXPECT_EQ(d.pixel(230, 200), QColor(40, 120, 40).rgb());
}

TEST(Trail, AClickFindsTheNearestStretch)
{
    const RunRecord r = knownRun();
    EXPECT_EQ(trailpainter::lineNear(r, QPoint(104, 300)), 0);
    EXPECT_EQ(trailpainter::lineNear(r, QPoint(200, 195)), 3);
    EXPECT_EQ(trailpainter::lineNear(r, QPoint(200, 260)), -1);
    EXPECT_EQ(trailpainter::lineNear(RunRecord{}, QPoint(0, 0)), -1);
}

TEST(Trail, LabelsGoBesideWhatCoversThemAndTheImportantOnesStay)
{
    using Kind = trailpainter::Label::Kind;
    // A crowd: twelve short turns at one point before a pause and a line that crashes there.
    RunRecord crowd;
    const Pose p{200, 200, 90, false};
    for (int i = 0; i < 12; ++i)
        crowd.steps << RunStep{
            i, u"Sväng vänster(15)"_s, Command::TurnLeft, 15, p, p, i * 50, i * 50 + 50};
    crowd.steps << RunStep{12, u"Pausa(900)"_s, Command::Pause, 900, p, p, 600, 1500}
                << RunStep{13,   u"Kör framåt(5)"_s, Command::Forward, 5, p, p, 1500,
                           1510, LineEnd::Crash};
    struct Case
    {
        const char *what;
        RunRecord record;
        QList<QRectF> covering;
        QRectF area;
        QList<std::pair<Kind, int>> kept;
        qsizetype atMost; ///< labels shown
    };
    const Case cases[] = {
        {"a truck where three lines begin and a barrier where the first does: all beside them",
         knownRun(),
         {QRectF(36, 158, 128, 84), QRectF(0, 384, 209, 33)},
         QRectF(0, 0, 500, 500),
         {{Kind::Number, 0},
          {Kind::Number, 1},
          {Kind::Turn, 1},
          {Kind::Number, 2},
          {Kind::Pause, 2},
          {Kind::Number, 3}},
         6},
        {"a crowd of short lines in a corner, half under a truck: the crash and the pause stay",
         crowd,
         {QRectF(140, 140, 50, 120)},
         QRectF(140, 140, 120, 120),
         {{Kind::Number, 13}, {Kind::Number, 12}, {Kind::Pause, 12}},
         20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QList<trailpainter::Label> labels =
            trailpainter::layout(c.record, c.covering, c.area).labels;
        EXPECT_LE(labels.size(), c.atMost);
        for (const auto &[kind, line] : c.kept) {
            EXPECT_TRUE(
                std::any_of(labels.begin(), labels.end(),
                            [&](const auto &l) { return l.kind == kind && l.line == line; }))
                << int(kind) << " of line " << line + 1;
        }
        for (qsizetype i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(c.area.contains(labels[i].box)) << i;
            for (const QRectF &covered : c.covering)
                EXPECT_FALSE(labels[i].box.intersects(covered)) << i;
            for (qsizetype j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].box.intersects(labels[j].box)) << i << " " << j;
        }
    }
}
