/*
 * Draws a run's steps over the track picture: first the driven stretches, then a sign for each
 * turn, pause and load, and last the line numbers, so that these stay readable on top. Positions
 * are pixel middles from centre(), which lineNear() also uses to find the line under a point.
 * Labels and numbers come from a store of small pixmaps shared by all calls, so painting belongs
 * on the GUI thread. The crash ring is a separate call and does not follow the look.
 */
#include "app/aids/trailpainter.h"

#include "core/engine/runstory.h"

#include <QFontMetrics>
#include <QHash>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <functional>

namespace trailpainter {

namespace {

constexpr double numberRadius = 9;
constexpr double signOffset = 22; // where a sign sits beside the point of its line

QPointF centre(const Pose &p)
{
    // A pose names a pixel, whose middle lies half a pixel in: 10, 20 gives 10.5, 20.5.
    return QPointF(p.x + 0.5, p.y + 0.5);
}

bool moves(Command c)
{
    return c == Command::Forward || c == Command::Backward;
}

/// The direction of a heading on the screen: 0 to the right, 90 up.
QPointF along(int heading, double length)
{
    const double a = heading * M_PI / 180.0;
    // The sine is negated because y grows downwards on the screen: heading 90 with length 10 gives
    // 0, -10.
    return QPointF(std::cos(a) * length, -std::sin(a) * length);
}

/// A small picture drawn once and kept: laying out text is what a trail's frame would
/// otherwise spend most of its time on, as the truck repaints the track under it.
const QPixmap &kept(const QString &key, QSize size, const std::function<void(QPainter &)> &draw)
{
    // Kept for the life of the program. On a hit `size` and `draw` are ignored, so the key must
    // name everything the picture depends on; the callers' prefixes keep label "5" and number "5"
    // apart.
    static QHash<QString, QPixmap> pictures;
    auto it = pictures.constFind(key);
    if (it == pictures.constEnd()) {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
        it = pictures.insert(key, picture);
    }
    // A reference into the hash, which a later insert may move: draw it at once and do not hold on
    // to it.
    return *it;
}

QFont signFont()
{
    QFont font;
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

void label(QPainter &painter, QPointF at, const QString &text)
{
    const QFont font = signFont();
    const QFontMetrics metrics(font);
    // Only the size is used, as the rectangle lies around the text's baseline. With the padding, a
    // text of 30 by 10 gets a box of 36 by 12.
    QRect box = metrics.boundingRect(text);
    box.adjust(-3, -1, 3, 1);
    const QPixmap &picture = kept(QStringLiteral("label ") + text, box.size(), [&](QPainter &p) {
        const QRectF r(QPointF(0, 0), box.size());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 215));
        p.drawRoundedRect(r, 3, 3);
        p.setFont(font);
        p.setPen(QColor(30, 30, 30));
        p.drawText(r, Qt::AlignCenter, text);
    });
    painter.drawPixmap(QPointF(at.x() - box.width() / 2.0, at.y() - box.height() / 2.0), picture);
}

// The arc starts at the heading before the turn and sweeps the way the truck turned, negative for
// right. From heading 90, a right turn of 90 runs to heading 0, with its label at heading 45, 30
// pixels out.
void turnSign(QPainter &painter, const RunStep &step, QPointF at)
{
    const int degrees = step.value.value_or(0);
    const bool right = step.command == Command::TurnRight;
    const double radius = 16;
    QRectF circle(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius);
    // A turn of 360 or more is drawn as 359 degrees, while the label still shows the full number.
    const int span = std::min(degrees, 359);
    // Qt's angles run anticlockwise from three o'clock, as the headings do.
    QPainterPath arc;
    // Moves to the arc's start first; arcTo() would otherwise join it to the path's origin with a
    // line.
    arc.arcMoveTo(circle, step.start.heading);
    arc.arcTo(circle, step.start.heading, right ? -span : span);
    painter.setPen(QPen(QColor(20, 20, 20), 4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arc);
    painter.setPen(QPen(trailColour(), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(arc);
    label(painter, at + along(step.start.heading + (right ? -span : span) / 2, radius + 14),
          QStringLiteral("%1°").arg(degrees));
}

void pauseSign(QPainter &painter, const RunStep &step, QPointF at)
{
    // Up to the right, while the load sign goes up to the left, so the two do not cover each other
    // at the same point.
    const QPointF c = at + QPointF(signOffset, -signOffset);
    painter.setPen(QPen(QColor(20, 20, 20), 1.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(c, 7, 7);
    painter.drawLine(c, c + QPointF(0, -5));
    painter.drawLine(c, c + QPointF(4, 0));
    label(painter, c + QPointF(0, 15), QStringLiteral("%1 ms").arg(step.value.value_or(0)));
}

void loadSign(QPainter &painter, QPointF at)
{
    const QPointF c = at + QPointF(-signOffset, -signOffset);
    painter.setPen(QPen(QColor(60, 35, 10), 1.5));
    painter.setBrush(QColor(150, 95, 45));
    painter.drawRoundedRect(QRectF(c.x() - 10, c.y() - 4, 20, 8), 4, 4);
    painter.setBrush(QColor(225, 190, 140));
    painter.drawEllipse(QPointF(c.x() + 10, c.y()), 3, 4);
}

void number(QPainter &painter, QPointF at, int line)
{
    // Two pixels more than the circle, so the outline, which reaches 0.75 outside it, is not cut
    // off.
    const int side = int(2 * numberRadius) + 2;
    // Lines count from 0 in the record and from 1 on the screen.
    const QString text = QString::number(line + 1);
    const QPixmap &picture =
        kept(QStringLiteral("number ") + text, QSize(side, side), [&](QPainter &p) {
            const QPointF c(side / 2.0, side / 2.0);
            p.setPen(QPen(QColor(20, 20, 20), 1.5));
            p.setBrush(Qt::white);
            p.drawEllipse(c, numberRadius, numberRadius);
            p.setFont(signFont());
            p.setPen(QColor(20, 20, 20));
            p.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, text);
        });
    painter.drawPixmap(QPointF(at.x() - side / 2.0, at.y() - side / 2.0), picture);
}

/// Where a step's number goes: at its start, moved aside when earlier numbers are there.
QPointF numberPlace(QList<QPointF> &taken, QPointF start)
{
    QPointF at = start;
    // Tries the start, then six places 18 to 108 pixels to the right, six to the left, and the
    // same a row lower. A second number at the same start moves to 18 right, which is free because
    // touching circles are allowed. If all 24 tries are taken, the last place worked out is used
    // untested.
    for (int i = 0; i < 24; ++i) {
        const bool free = std::none_of(taken.begin(), taken.end(), [&](QPointF t) {
            return QLineF(t, at).length() < 2 * numberRadius;
        });
        if (free)
            break;
        at = start + QPointF(2 * numberRadius * ((i % 6) + 1) * ((i / 6) % 2 ? -1 : 1),
                             2 * numberRadius * (i / 12));
    }
    taken << at;
    return at;
}

double distanceTo(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double length2 = d.x() * d.x() + d.y() * d.y();
    // The nearest point is held within the segment: from (0, 0) to (10, 0), point (13, 4) is
    // measured from (10, 0) and gives 5. A segment without length, as for a pause, is measured
    // from its start.
    double t = 0;
    if (length2 > 0)
        t = std::clamp(((p - a).x() * d.x() + (p - a).y() * d.y()) / length2, 0.0, 1.0);
    return QLineF(p, a + t * d).length();
}

} // namespace

QColor trailColour()
{
    return QColor(255, 196, 0);
}

QColor selectedColour()
{
    return QColor(0, 170, 255);
}

QColor crashColour()
{
    return QColor(230, 0, 0);
}

void paint(QPainter &painter, const RunRecord &record, const Look &look)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);

    if (look.faded)
        painter.setOpacity(0.35);
    // Only the last step can be in progress, so only its end is replaced by the live pose.
    const auto endOf = [&](const RunStep &step, bool last) {
        return last && look.live ? *look.live : step.end;
    };
    // The truck repaints only what it leaves and enters: draw only what reaches that, so a long
    // trail costs a frame no more than a short one.
    const QRectF clip = painter.hasClipping() ? painter.clipBoundingRect() : QRectF();
    // Without a clip the rectangle is empty and everything is drawn. A single point is passed as
    // both ends; the reach then gives it an area that can intersect.
    const auto wanted = [&](QPointF a, QPointF b, double reach) {
        return clip.isEmpty() ||
               QRectF(a, b).normalized().adjusted(-reach, -reach, reach, reach).intersects(clip);
    };
    constexpr double signReach = 70; // a sign, its label and a moved number stay within this
    // The stretches first, the dark edge under the colour, so that signs lie on top.
    for (const bool edge : {true, false}) {
        // Each pass covers all the steps before the next begins, so where stretches cross, no dark
        // edge cuts across a colour already drawn.
        for (qsizetype i = 0; i < record.steps.size(); ++i) {
            const RunStep &step = record.steps[i];
            if (!moves(step.command))
                continue;
            const QPointF a = centre(step.start);
            const QPointF b = centre(endOf(step, i + 1 == record.steps.size()));
            if (!wanted(a, b, 8))
                continue;
            const bool selected = step.line == look.selectedLine;
            const QColor colour =
                edge ? QColor(20, 20, 20, 170) : (selected ? selectedColour() : trailColour());
            // The edge is 3 wider than the colour, 6 under 3 or 9 under 6, and so shows 1.5 pixels
            // on each side.
            const double width = (selected ? 6 : 3) + (edge ? 3 : 0);
            painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(a, b);
        }
    }
    QList<QPointF> taken;
    for (const RunStep &step : record.steps) {
        const QPointF at = centre(step.start);
        if (!wanted(at, at, signReach))
            continue;
        switch (step.command) {
        case Command::TurnLeft:
        case Command::TurnRight:
            turnSign(painter, step, at);
            break;
        case Command::Pause:
            pauseSign(painter, step, at);
            break;
        case Command::Load:
            loadSign(painter, at);
            break;
        default:
            break;
        }
    }
    for (const RunStep &step : record.steps) {
        // Worked out for each step, even outside the clip, because a place depends on the numbers
        // before it. Skipping some would make numbers shift between a partial and a full repaint.
        const QPointF at = numberPlace(taken, centre(step.start));
        if (wanted(at, at, numberRadius + 2))
            number(painter, at, step.line);
    }
    painter.restore();
}

void paintCrash(QPainter &painter, const RunRecord &record)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (const auto crash = runstory::crashOf(record)) {
        const QPointF at(crash->x + 0.5, crash->y + 0.5);
        painter.setBrush(Qt::NoBrush);
        // The white ring is wider than the red one drawn on it, which leaves a rim of 1.5 pixels
        // on both sides against a dark or red ground.
        painter.setPen(QPen(Qt::white, 7));
        painter.drawEllipse(at, 14, 14);
        painter.setPen(QPen(crashColour(), 4));
        painter.drawEllipse(at, 14, 14);
    }
    painter.restore();
}

int lineNear(const RunRecord &record, QPoint point, int reach)
{
    int best = -1;
    // The half pixel makes up for centre(): with reach 6, anything nearer than 6.5 counts.
    double bestDistance = reach + 0.5;
    for (const RunStep &step : record.steps) {
        const double d = distanceTo(QPointF(point), centre(step.start), centre(step.end));
        // On equal distance the earlier step stays, so where a stretch ends and a turn begins, the
        // stretch wins. The result counts from 0, and -1 means that nothing was near enough.
        if (d < bestDistance) {
            bestDistance = d;
            best = step.line;
        }
    }
    return best;
}

} // namespace trailpainter
