// The trail kept as a picture: what a paint through it shows is what the trail painter draws
// straight onto the track, pixel for pixel, at every moment of a run, and the picture is drawn
// again only where what it shows changed.
#include "app/aids/traillayer.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize trackSize(620, 480);
constexpr QSize viewSize(500, 400);

/// A track picture with something in every pixel, so that a tile put in the wrong place or
/// drawn on the wrong ground shows.
const QImage &ground()
{
    static const QImage image = [] {
        QImage i(trackSize, QImage::Format_RGB32);
        for (int y = 0; y < i.height(); ++y) {
            for (int x = 0; x < i.width(); ++x)
                i.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 5 + x / 3) % 256, (x ^ y) % 256));
        }
        return i;
    }();
    return image;
}

RunStep step(int line, Command command, int value, Pose from, Pose to, LineEnd end = LineEnd::Done)
{
    return RunStep{line, u"rad"_s, command, value, from, to, line * 500, line * 500 + 500, end};
}

/// Up, a diagonal, a pause, a load, across, back a little, down into a wall: stretches of both
/// kinds, turns, every sign, labels crowding where the lines meet.
RunRecord knownRun()
{
    RunRecord r;
    r.startPose = Pose{60, 420, 90, false};
    const Pose a = r.startPose;
    const Pose b{60, 220, 90, false};
    const Pose c{60, 220, 45, false};
    const Pose d{166, 114, 45, false};
    const Pose e{166, 114, 0, false};
    const Pose f{166, 114, 0, true};
    const Pose g{416, 114, 0, true};
    const Pose h{416, 114, 270, true};
    const Pose i{416, 54, 270, true};
    const Pose j{416, 414, 270, true};
    r.steps << step(0, Command::Forward, 200, a, b) << step(1, Command::TurnRight, 45, b, c)
            << step(2, Command::Forward, 150, c, d) << step(3, Command::Pause, 700, d, d)
            << step(4, Command::TurnRight, 45, d, e) << step(5, Command::Load, 0, e, f)
            << step(6, Command::Forward, 250, f, g) << step(7, Command::TurnRight, 90, g, h)
            << step(8, Command::Backward, 60, h, i)
            << step(9, Command::Forward, 300, i, j, LineEnd::Crash);
    r.steps[5].value.reset();
    return r;
}

/// The run as it stood while its line `last` was in progress, the truck `part` of the way
/// along it.
std::pair<RunRecord, trailpainter::Look> during(const RunRecord &whole, int last, double part)
{
    RunRecord r = whole;
    r.steps.resize(last + 1);
    const Pose from = r.steps.last().start;
    const Pose to = r.steps.last().end;
    trailpainter::Look look;
    look.live = Pose{int(from.x + part * (to.x - from.x)), int(from.y + part * (to.y - from.y)),
                     to.heading, to.log};
    return {r, look};
}

/// The labels placed as the window places them: beside a truck and a barrier.
trailpainter::Layout labelsOf(const RunRecord &r)
{
    return trailpainter::layout(r, {QRectF(120, 80, 84, 128), QRectF(0, 380, 130, 30)},
                                QRectF(QPointF(0, 0), trackSize));
}

/// The view as the track view draws it: the track picture at `at`, the trail over it, only in
/// `exposed`.
QImage view(QPoint at, QRect exposed, const std::function<void(QPainter &)> &trail)
{
    QImage image(viewSize, QImage::Format_RGB32);
    image.fill(QColor(90, 90, 90));
    QPainter painter(&image);
    painter.setClipRect(exposed);
    painter.drawImage(at, ground());
    painter.translate(at);
    trail(painter);
    return image;
}

/// Empty when the two are alike; otherwise how many pixels differ and by how much at most.
std::string difference(const QImage &a, const QImage &b)
{
    int pixels = 0;
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (p == q)
                continue;
            ++pixels;
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    }
    if (pixels == 0)
        return {};
    return std::to_string(pixels) + " pixels differ, by up to " + std::to_string(most);
}

/// Paints `r` through `layer` and straight, in the view at `at` with `exposed`; what differs.
std::string bothWays(TrailLayer &layer, const RunRecord &r, const trailpainter::Look &look,
                     QPoint at = {0, 0}, QRect exposed = QRect(QPoint(0, 0), viewSize))
{
    const trailpainter::Layout labels = labelsOf(r);
    const QImage &track = ground();
    const QImage straight =
        view(at, exposed, [&](QPainter &p) { trailpainter::paint(p, r, look, labels); });
    const QImage kept =
        view(at, exposed, [&](QPainter &p) { layer.paint(p, track, r, look, labels); });
    return difference(straight, kept);
}

} // namespace

TEST(TrailLayer, ShowsWhatThePainterDraws)
{
    const RunRecord whole = knownRun();
    trailpainter::Look selected;
    selected.selectedLine = 6;
    trailpainter::Look faded;
    faded.faded = true;
    struct Case
    {
        const char *what;
        RunRecord record;
        trailpainter::Look look;
        QPoint at;
        QRect exposed;
    };
    const QRect all(QPoint(0, 0), viewSize);
    const Case cases[] = {
        {"the whole run", whole, {}, {0, 0}, all},
        {"a line selected", whole, selected, {0, 0}, all},
        {"faded", whole, faded, {0, 0}, all},
        {"a diagonal in progress",
         during(whole, 2, 0.6).first,
         during(whole, 2, 0.6).second,
         {0, 0},
         all},
        {"a backward line in progress",
         during(whole, 8, 0.5).first,
         during(whole, 8, 0.5).second,
         {0, 0},
         all},
        {"on a turn", during(whole, 7, 1).first, during(whole, 7, 1).second, {0, 0}, all},
        {"the track scrolled by an odd amount", whole, selected, {-117, -61}, all},
        {"only where the truck was and is, scrolled",
         during(whole, 6, 0.3).first,
         during(whole, 6, 0.3).second,
         {-93, -13},
         QRect(50, 20, 131, 97)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TrailLayer layer;
        EXPECT_EQ(bothWays(layer, c.record, c.look, c.at, c.exposed), "");
        EXPECT_GT(layer.tiles(), 0);
        // Drawn only where the trail lies.
        EXPECT_LT(layer.tiles(), (trackSize.width() / TrailLayer::tileSide + 1) *
                                     (trackSize.height() / TrailLayer::tileSide + 1));
    }
}

TEST(TrailLayer, FollowsARunAndDrawsAgainOnlyWhatChanged)
{
    const RunRecord whole = knownRun();
    TrailLayer layer;
    qint64 drawn = 0;
    qint64 wholeAgain = 0; // the tiles drawn if each new line drew all of them again
    for (int line = 0; line < whole.steps.size(); ++line) {
        SCOPED_TRACE(line);
        // The line begins: only the tiles it changes are drawn.
        const auto [begun, look] = during(whole, line, 0.1);
        EXPECT_EQ(bothWays(layer, begun, look, {-40, -30}), "");
        wholeAgain += layer.tiles();
        drawn = layer.tilesDrawn();
        // The truck drives on: nothing kept is drawn again.
        for (const double part : {0.4, 0.7, 1.0}) {
            const auto [on, there] = during(whole, line, part);
            EXPECT_EQ(bothWays(layer, on, there, {-40, -30}), "") << part;
        }
        EXPECT_EQ(layer.tilesDrawn(), drawn);
    }
    EXPECT_LT(layer.tilesDrawn(), wholeAgain / 2);
    // The run ends, then a line is picked in the list, then the list changes.
    trailpainter::Look look;
    EXPECT_EQ(bothWays(layer, whole, look), "");
    drawn = layer.tilesDrawn();
    EXPECT_EQ(bothWays(layer, whole, look), "");
    EXPECT_EQ(layer.tilesDrawn(), drawn);
    look.selectedLine = 2;
    EXPECT_EQ(bothWays(layer, whole, look), "");
    EXPECT_LT(layer.tilesDrawn() - drawn, layer.tiles());
    look.selectedLine = -1;
    look.faded = true;
    EXPECT_EQ(bothWays(layer, whole, look), "");
    // Another run on the same track.
    RunRecord other = whole;
    other.steps.resize(3);
    other.steps[2].end = Pose{200, 80, 45, false};
    EXPECT_EQ(bothWays(layer, other, {}), "");
    EXPECT_GT(layer.bytes(), 0);
}

TEST(TrailLayer, APictureThatShowsThroughIsDrawnOn)
{
    // No tiles over a track picture with holes in it: the trail is drawn straight onto it.
    QImage holes(trackSize, QImage::Format_ARGB32_Premultiplied);
    holes.fill(Qt::transparent);
    QImage straight(viewSize, QImage::Format_ARGB32_Premultiplied);
    straight.fill(Qt::transparent);
    QImage kept = straight;
    const RunRecord r = knownRun();
    const trailpainter::Layout labels = labelsOf(r);
    {
        QPainter p(&straight);
        trailpainter::paint(p, r, {}, labels);
    }
    TrailLayer layer;
    {
        QPainter p(&kept);
        layer.paint(p, holes, r, {}, labels);
    }
    EXPECT_EQ(difference(straight, kept), "");
    EXPECT_EQ(layer.tiles(), 0);
}
