/*
 * Paints track props by handing a Scenery a layer and painting functions, one for the shadow and
 * one for the thing itself; the two ground markings leave the shadow out. Random choices are made
 * before those functions are built and are captured by value, so painting a prop again gives the
 * same picture and leaves the random sequence alone. Things given with a frame are drawn about its
 * origin.
 */
#include "props.h"

#include "letters.h"
#include "trackplan.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace props {

namespace {

} // namespace

void finish(Scenery &s, const QPolygonF &area, const QTransform &frame, QSizeF size)
{
    s.add(Scenery::Flat, {}, [area, frame, size](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 250, 240, 60));
        // The area is already in picture coordinates, so it must be drawn before the frame is
        // applied.
        p.drawPolygon(area);
        p.setTransform(frame, true);
        const double w = size.width(), h = size.height();
        const double sq = 8;
        // chequered frame
        for (double y = -h / 2; y < h / 2 - 0.1; y += sq)
            for (double x = -w / 2; x < w / 2 - 0.1; x += sq) {
                const bool rim = x < -w / 2 + sq * 1.5 || x > w / 2 - sq * 1.5 || y < -h / 2 + sq * 1.5 ||
                                 y > h / 2 - sq * 1.5;
                if (!rim)
                    continue;
                const int ix = static_cast<int>(std::floor((x + w / 2) / sq));
                const int iy = static_cast<int>(std::floor((y + h / 2) / sq));
                // Column and row are counted from the top left corner, and their sum decides the
                // colour: (0, 0) is white, (1, 0) and (0, 1) are dark.
                p.setBrush((ix + iy) % 2 ? QColor(30, 30, 30, 230) : QColor(250, 250, 250, 235));
                // The last square is cut at the edge: with a width of 100 the thirteenth column
                // starts at 96 and is 4 wide.
                p.drawRect(QRectF(x, y, std::min(sq, w / 2 - x), std::min(sq, h / 2 - y)));
            }
        // the word upright on the screen, however the pad lies, for the pupil to read
        const QPointF middle = frame.map(QPointF(0, 0));
        // The reset drops the frame's turn along with any transform the painter came with, so
        // middle has to be worked out from the frame and not from the painter.
        p.resetTransform();
        p.translate(middle);
        p.scale(1.25, 1.25);
        p.setBrush(Qt::NoBrush);
        // The wide dark stroke goes first and the narrower white one covers its core, leaving a
        // dark edge of (7.5 - 4.2) / 2 = 1.65 on each side, before scaling.
        p.setPen(QPen(QColor(30, 30, 30, 170), 7.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(letters::word(QStringLiteral("MÅL")).translated(0, 3));
        p.setPen(QPen(QColor(255, 255, 255, 240), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(letters::word(QStringLiteral("MÅL")).translated(0, 3));
    });
}

void start(Scenery &s, const QTransform &frame, QSizeF size)
{
    s.add(Scenery::Flat, {}, [frame, size](QPainter &p) {
        p.setTransform(frame, true);
        const double w = size.width(), h = size.height();
        p.setPen(QPen(QColor(250, 250, 246, 220), 3, Qt::DashLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(-w / 2, -h / 2, w, h));
        // the word upright on the screen, in the middle: it shows as soon as the truck sets off
        const QPointF middle = frame.map(QPointF(0, 0));
        // As in finish, the word is placed at the frame's mapped origin but does not take its
        // turn.
        p.resetTransform();
        p.translate(middle);
        p.scale(0.9, 0.9);
        p.setPen(QPen(QColor(250, 250, 246, 220), 3.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(letters::word(QStringLiteral("START")));
    });
}

// Fills each layer with logs side by side across the height, then draws them in the order they
// were made, so higher layers cover lower ones.
void logPile(Scenery &s, const QTransform &frame, QSizeF size, Random &rnd, int layers)
{
    struct Log
    {
        double y, r, x0, x1;
    };
    std::vector<Log> logs;
    const double w = size.width(), h = size.height();
    for (int layer = 0; layer < layers; ++layer) {
        // Each layer is 4.5 narrower at both sides than the one below: with h = 40 the first spans
        // -19 to 19, the second -14.5 to 14.5.
        double y = -h / 2 + 1 + layer * 4.5;
        const double top = h / 2 - 1 - layer * 4.5;
        while (y < top - 6) {
            // The last log shrinks to fit the room left. The loop stops once 6 or less remains, so
            // a radius never falls below 3.
            const double r = std::min(rnd.range(4.2, 6.0), (top - y) / 2);
            // The ends are uneven by up to 6, and each layer is a further 3 shorter at both ends.
            // The braces fix the order of the two random draws as left to right, which a plain
            // function call would not.
            logs.push_back({y + r, r, -w / 2 + rnd.range(0, 6) + layer * 3, w / 2 - rnd.range(0, 6) - layer * 3});
            // Logs in the bottom layer overlap by 0.4 so that no ground shows between them; higher
            // layers leave gaps of 2 to 5 through which the layer below is seen.
            y += 2 * r + (layer ? rnd.range(2, 5) : -0.4);
        }
    }
    // Mapped to picture coordinates here, so the shadow's offset points the same way however the
    // pile is turned.
    const QPolygonF outline = frame.map(QPolygonF(QRectF(-w / 2, -h / 2, w, h)));
    s.add(Scenery::Low,
          [outline](QPainter &p) { p.drawPolygon(outline.translated(7, 9)); },
          [logs, frame, w, h](QPainter &p) {
              p.setTransform(frame, true);
              p.setPen(Qt::NoPen);
              // two sleepers under the pile
              p.setBrush(QColor(70, 54, 36));
              // The sleepers stick out 4 beyond the pile on both sides; the logs painted next hide
              // the rest.
              p.drawRect(QRectF(-w * 0.3 - 3, -h / 2 - 4, 6, h + 8));
              p.drawRect(QRectF(w * 0.3 - 3, -h / 2 - 4, 6, h + 8));
              for (const Log &l : logs) {
                  const QRectF r(l.x0, l.y - l.r, l.x1 - l.x0, 2 * l.r);
                  QLinearGradient g(0, r.top(), 0, r.bottom());
                  g.setColorAt(0, QColor(150, 114, 76));
                  g.setColorAt(0.4, QColor(118, 86, 56));
                  g.setColorAt(1, QColor(50, 34, 20));
                  p.setBrush(QColor(0, 0, 0, 70));
                  p.drawRoundedRect(r.translated(1.2, 1.5), l.r, l.r);
                  p.setBrush(g);
                  p.drawRoundedRect(r, l.r * 0.6, l.r);
                  p.setPen(QPen(QColor(50, 34, 20, 110), 0.6));
                  for (double x = l.x0 + 6; x < l.x1 - 6; x += 9)
                      p.drawLine(QPointF(x, l.y - l.r * 0.5), QPointF(x + 5, l.y - l.r * 0.45));
                  p.setPen(Qt::NoPen);
                  // sawn ends, pale with rings
                  for (double x : {l.x0, l.x1}) {
                      QRadialGradient e(QPointF(x, l.y), l.r);
                      e.setColorAt(0, QColor(232, 200, 150));
                      e.setColorAt(0.8, QColor(214, 174, 120));
                      e.setColorAt(1, QColor(110, 74, 40));
                      p.setBrush(e);
                      p.drawEllipse(QPointF(x, l.y), l.r * 0.42, l.r);
                  }
              }
          });
}

void barrierFixtures(Scenery &s, const QRect &band)
{
    // Post and rest share the same height, 16.5 below the band's top, so a line between them runs
    // level.
    const QPointF post(band.left() + 11, band.top() + 16.5);
    const QPointF rest(band.right() - 6, band.top() + 16.5);
    s.add(Scenery::Low,
          [post, rest](QPainter &p) {
              // The foundation reaches 12 from the post's centre and this square 14 to the right
              // and 15 down, so a rim of 2 and 3 stays visible.
              p.drawRect(QRectF(post - QPointF(11, 11) + QPointF(3, 4), QSizeF(22, 22)));
              p.drawEllipse(rest + QPointF(4, 5), 5, 5);
          },
          [post, rest](QPainter &p) {
              p.setPen(QPen(QColor(120, 120, 116), 1));
              p.setBrush(QColor(196, 196, 188));
              p.drawRect(QRectF(post - QPointF(12, 12), QSizeF(24, 24)));
              // the rest: a small post with a fork for the arm
              QRadialGradient g(rest - QPointF(1.5, 1.5), 6);
              g.setColorAt(0, QColor(250, 250, 250));
              g.setColorAt(1, QColor(150, 150, 150));
              p.setBrush(g);
              p.drawEllipse(rest, 5, 5);
              p.setPen(QPen(QColor(60, 60, 60), 1.6));
              p.drawLine(rest + QPointF(-3, -4), rest + QPointF(-3, 4));
              p.drawLine(rest + QPointF(3, -4), rest + QPointF(3, 4));
          });
}

void fence(Scenery &s, QPointF a, QPointF b, QColor wood)
{
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    // A fence shorter than one pixel is left out.
    if (len < 1)
        return;
    // This counts the gaps, and one more post than that is drawn so that both ends have one. A
    // length of 100 gives 5 gaps of 20 and 6 posts; anything under 36 gets a post at each end
    // only.
    const int posts = std::max(1, static_cast<int>(len / 18));
    s.add(Scenery::Low,
          [a, b](QPainter &p) {
              // A line has no inside to fill, so this shadow sets its own pen to get a width.
              p.setPen(QPen(Qt::white, 3));
              p.drawLine(a + QPointF(3, 4), b + QPointF(3, 4));
          },
          [a, b, d, posts, wood](QPainter &p) {
              p.setPen(QPen(wood.darker(140), 3.2, Qt::SolidLine, Qt::FlatCap));
              p.drawLine(a, b);
              p.setPen(QPen(wood, 2, Qt::SolidLine, Qt::FlatCap));
              // Shifted up and left over the wider dark line, so more of the dark shows on the
              // lower right side.
              p.drawLine(a - QPointF(0.4, 0.4), b - QPointF(0.4, 0.4));
              p.setPen(QPen(wood.darker(170), 0.8));
              p.setBrush(wood.lighter(115));
              for (int k = 0; k <= posts; ++k) {
                  const QPointF q = a + d * (static_cast<double>(k) / posts);
                  p.drawRect(QRectF(q - QPointF(2.2, 2.2), QSizeF(4.4, 4.4)));
              }
          });
}

void boulder(Scenery &s, QPointF c, double r, Random &rnd)
{
    QPainterPath path;
    const int n = 9;
    for (int k = 0; k < n; ++k) {
        // Nine corners, one every 40 degrees, each at its own random distance, make the outline
        // irregular without letting it cross itself.
        const double a = k * 2 * M_PI / n;
        const QPointF q = c + QPointF(std::cos(a) * r * rnd.range(0.75, 1.1), std::sin(a) * r * rnd.range(0.7, 1.05));
        if (k == 0)
            path.moveTo(q);
        else
            path.lineTo(q);
    }
    path.closeSubpath();
    // The same amount is added to red, green and blue, so boulders differ in brightness and hardly
    // in hue. The colours used below stay between 50 and 210, well inside 0 to 255.
    const int tone = rnd.between(-14, 14);
    s.add(Scenery::Low,
          [path, r](QPainter &p) { p.drawPath(path.translated(r * 0.45, r * 0.55)); },
          [path, c, r, tone](QPainter &p) {
              QRadialGradient g(c - QPointF(r * 0.4, r * 0.45), r * 1.5);
              g.setColorAt(0, QColor(196 + tone, 188 + tone, 178 + tone));
              g.setColorAt(0.5, QColor(138 + tone, 130 + tone, 122 + tone));
              g.setColorAt(1, QColor(72 + tone, 68 + tone, 64 + tone));
              p.setPen(QPen(QColor(70, 68, 64, 150), 0.8));
              p.setBrush(g);
              p.drawPath(path);
          });
}

void bale(Scenery &s, QPointF c, double r, Random &rnd)
{
    // White wrap, green wrap and bare straw are equally likely.
    const int kind = rnd.between(0, 2);
    s.add(Scenery::Low,
          [c, r](QPainter &p) { p.drawEllipse(c + QPointF(r * 0.5, r * 0.6), r, r); },
          [c, r, kind](QPainter &p) {
              const QColor base = kind == 0 ? QColor(240, 240, 236) : kind == 1 ? QColor(80, 120, 70) : QColor(214, 184, 100);
              // The bright centre sits up and to the left, opposite the shadow, which makes the
              // flat disc look round.
              QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.4);
              g.setColorAt(0, base.lighter(115));
              g.setColorAt(1, base.darker(150));
              p.setPen(Qt::NoPen);
              p.setBrush(g);
              p.drawEllipse(c, r, r);
              p.setPen(QPen(base.darker(135), 0.7));
              p.setBrush(Qt::NoBrush);
              p.drawEllipse(c, r * 0.55, r * 0.55);
              p.drawEllipse(c, r * 0.25, r * 0.25);
          });
}

} // namespace props
