/*
 * Turns a run's record into a picture in two stages. layout() wishes a box for each number and
 * sign, hands the boxes to labelplacement and keeps those that found room. paint() then draws
 * stretches, turn arcs, leaders and labels in that order, so that later ones lie on top. It reads
 * degrees and milliseconds from the record while drawing, so the layout must belong to the same
 * record. LayoutCache lets frames share one layout, and kept() holds the drawn texts between
 * paints. The cover functions and stretchReach must grow with the radii and pen widths they stand
 * for.
 */
#include "paper/trailpainter.h"

#include "core/engine/labelplacement.h"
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
constexpr double crashRingRadius = 14;
constexpr double signOffset = 22; // where a sign sits beside the point of its line

QPointF centre(const Pose &p)
{
    // A pose names a pixel by its corner; the half reaches its middle, so (10, 20) is drawn at
    // (10.5, 20.5).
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
    // The sine is negated because y grows downwards on the screen: heading 90 with length 30 gives
    // (0, -30).
    return QPointF(std::cos(a) * length, -std::sin(a) * length);
}

/// A small picture drawn once and kept: laying out text is what a trail's frame would
/// otherwise spend most of its time on, as the truck repaints the track under it.
const QPixmap &kept(const QString &key, QSize size, const std::function<void(QPainter &)> &draw)
{
    // The key alone decides which picture comes back; size and draw count the first time only.
    // Whatever changes the look must therefore be part of the key, and the prefixes "label " and
    // "number " keep the two kinds apart. Use the returned reference before the next call, since
    // an insertion may move the entries.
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
    return *it;
}

QFont signFont()
{
    QFont font;
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

QSize textBox(const QString &text)
{
    // The margin of 3 pixels at the sides and 1 above and below is part of the size layout()
    // reserves, so text and box agree when label() draws.
    QRect box = QFontMetrics(signFont()).boundingRect(text);
    box.adjust(-3, -1, 3, 1);
    return box.size();
}

/// A label's place on whole pixels, rounded as a paint device rounds a point that lies right of
/// and below its origin: the same wherever the picture lies on the device.
QPointF wholePixel(QPointF p)
{
    // Halves go up on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2, where std::round
    // would give -3.
    return QPointF(std::floor(p.x() + 0.5), std::floor(p.y() + 0.5));
}

/// A text on a pale rounded box, drawn at `topLeft`.
void label(QPainter &painter, QPointF topLeft, const QString &text)
{
    const QSize size = textBox(text);
    const QPixmap &picture = kept(QStringLiteral("label ") + text, size, [&](QPainter &p) {
        const QRectF r(QPointF(0, 0), size);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 215));
        p.drawRoundedRect(r, 3, 3);
        p.setFont(signFont());
        p.setPen(QColor(30, 30, 30));
        p.drawText(r, Qt::AlignCenter, text);
    });
    painter.drawPixmap(wholePixel(topLeft), picture);
}

constexpr double turnRadius = 16;

/// The turn's arc, drawn where the turn is.
void turnArc(QPainter &painter, const RunStep &step, QPointF at)
{
    const int degrees = step.value.value_or(0);
    const bool right = step.command == Command::TurnRight;
    QRectF circle(at.x() - turnRadius, at.y() - turnRadius, 2 * turnRadius, 2 * turnRadius);
    // The arc stops just short of a full circle. A turn of 400 is drawn as 359 degrees, while its
    // label still says 400.
    const int span = std::min(degrees, 359);
    // Qt's angles run anticlockwise from three o'clock, as the headings do.
    QPainterPath arc;
    // The arc starts at the heading before the turn and sweeps clockwise, with a negative span,
    // for a right turn: from heading 90, a right turn of 90 runs from 90 to 0.
    arc.arcMoveTo(circle, step.start.heading);
    arc.arcTo(circle, step.start.heading, right ? -span : span);
    // The same path is drawn twice, 4 pixels wide in dark and then 2 in the trail's colour, which
    // leaves a dark edge of 1 pixel on each side.
    painter.setPen(QPen(QColor(20, 20, 20), 4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arc);
    painter.setPen(QPen(trailColour(), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(arc);
}

QString turnText(const RunStep &step)
{
    return QStringLiteral("%1°").arg(step.value.value_or(0));
}

QString pauseText(const RunStep &step)
{
    return QStringLiteral("%1 ms").arg(step.value.value_or(0));
}

constexpr double clockRadius = 7;
// The circle's 14 pixels and 1 more on each side, enough for the half of the 1.5 pixel pen that
// falls outside the radius.
constexpr double clockSide = 2 * clockRadius + 2;

/// A small clock above the pause's milliseconds.
void pauseSign(QPainter &painter, const RunStep &step, const QRectF &box)
{
    // The box comes from layout() as a strip of clockSide for the clock with the text's height
    // below it. Its width is that of the wider part, so both are centred on its middle.
    const QPointF c(box.center().x(), box.top() + clockSide / 2);
    painter.setPen(QPen(QColor(20, 20, 20), 1.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(c, clockRadius, clockRadius);
    painter.drawLine(c, c + QPointF(0, -5));
    painter.drawLine(c, c + QPointF(4, 0));
    const QString text = pauseText(step);
    label(painter, QPointF(box.center().x() - textBox(text).width() / 2.0, box.top() + clockSide),
          text);
}

constexpr QSizeF logSize(26, 10);

void loadSign(QPainter &painter, const QRectF &box)
{
    // The cut end reaches 13 pixels to the right of this point but the log only 10 to the left, so
    // shifting it by 2 keeps the whole sign inside logSize.
    const QPointF c = box.center() - QPointF(2, 0);
    painter.setPen(QPen(QColor(60, 35, 10), 1.5));
    painter.setBrush(QColor(150, 95, 45));
    painter.drawRoundedRect(QRectF(c.x() - 10, c.y() - 4, 20, 8), 4, 4);
    painter.setBrush(QColor(225, 190, 140));
    painter.drawEllipse(QPointF(c.x() + 10, c.y()), 3, 4);
}

constexpr double numberSide = 2 * numberRadius + 2;

void number(QPainter &painter, const QRectF &box, int line)
{
    const int side = int(numberSide);
    // Lines count from 0 in the record and from 1 for the reader.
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
    painter.drawPixmap(wholePixel(box.topLeft()), picture);
}

QRectF centredOn(QPointF c, QSizeF size)
{
    return QRectF(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height());
}

/// A label moved away from its line's start is tied to it by a thin line.
void leader(QPainter &painter, const Label &l)
{
    // Clamping each coordinate gives the point of the box nearest the anchor. If the anchor lies
    // inside the box the two coincide, the length is 0 and no leader is drawn. A number's box
    // reaches 10 pixels from its middle, so moved 15 sideways it gets none (5 left), moved 20 it
    // does (10 left).
    const QPointF near(std::clamp(l.anchor.x(), l.box.left(), l.box.right()),
                       std::clamp(l.anchor.y(), l.box.top(), l.box.bottom()));
    if (QLineF(l.anchor, near).length() < 8 || l.kind == Label::Kind::Turn)
        return;
    painter.setPen(QPen(QColor(255, 255, 255, 200), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(l.anchor, near);
    painter.setPen(QPen(QColor(20, 20, 20), 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(l.anchor, near);
}

bool failed(const RunStep &step)
{
    // These endings give a line's labels the highest priority in layout().
    return step.endedBy == LineEnd::Crash || step.endedBy == LineEnd::RefusedLoad ||
           step.endedBy == LineEnd::Unreadable;
}

double distanceTo(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double length2 = d.x() * d.x() + d.y() * d.y();
    double t = 0;
    // t is the place of the nearest point along a to b, held to the stretch's ends: for (0, 0) to
    // (10, 0) and p at (13, 4), 1.3 becomes 1 and the distance is 5. When a and b coincide t stays
    // 0, which avoids dividing by zero and measures to that point.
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

std::optional<QLineF> stretchOf(const RunStep &step, const std::optional<Pose> &truck)
{
    if (!moves(step.command))
        return std::nullopt;
    // While a line is in progress the truck's present pose replaces the step's recorded end.
    return QLineF(centre(step.start), centre(truck.value_or(step.end)));
}

std::optional<QLineF> liveStretch(const RunRecord &record, const Look &look)
{
    if (!look.live || record.steps.isEmpty())
        return std::nullopt;
    return stretchOf(record.steps.last(), look.live);
}

QRectF signCover(const RunStep &step)
{
    // The empty rectangle intersects nothing, so callers need no separate test for steps without
    // an arc.
    if (!instruction::isTurn(step.command))
        return {};
    constexpr double reach = turnRadius + 4; // the arc's dark edge and its antialiasing
    const QPointF at = centre(step.start);
    return QRectF(at.x() - reach, at.y() - reach, 2 * reach, 2 * reach);
}

QRectF labelCover(const Label &label)
{
    // A label is drawn on whole pixels, up to half a pixel from its box; a leader's white edge
    // is 3 pixels wide.
    constexpr double reach = 3;
    const QPointF a = label.anchor;
    const QRectF &b = label.box;
    return QRectF(QPointF(std::min(a.x(), b.left()), std::min(a.y(), b.top())),
                  QPointF(std::max(a.x(), b.right()), std::max(a.y(), b.bottom())))
        .adjusted(-reach, -reach, reach, reach);
}

void paint(QPainter &painter, const RunRecord &record, const Look &look, const Layout &labels,
           Part part)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (look.faded)
        painter.setOpacity(0.35);
    // The live stretch is always the last step's, so shortening the count by one leaves out just
    // that. Without a live stretch both parts draw the same.
    const qsizetype stretches = part == Part::WithoutLiveStretch && liveStretch(record, look)
                                    ? record.steps.size() - 1
                                    : record.steps.size();
    // The truck repaints only what it leaves and enters: draw only what reaches that, so a long
    // trail costs a frame no more than a short one.
    const QRectF clip = painter.hasClipping() ? painter.clipBoundingRect() : QRectF();
    const auto wanted = [&](QPointF a, QPointF b, double reach) {
        // A stretch to the left or upwards gives negative sizes, hence normalized(). The reach
        // also gives a level or upright stretch some thickness; a rectangle of zero height or
        // width would intersect nothing.
        return clip.isEmpty() ||
               QRectF(a, b).normalized().adjusted(-reach, -reach, reach, reach).intersects(clip);
    };
    // The stretches first, the dark edge under the colour, so that signs lie on top.
    for (const bool edge : {true, false}) {
        for (qsizetype i = 0; i < stretches; ++i) {
            const RunStep &step = record.steps[i];
            // Compared with the full number of steps, not with stretches: when the live stretch is
            // left out, no earlier step may be taken for it and drawn up to the truck.
            const bool inProgress = i + 1 == record.steps.size();
            const auto stretch = stretchOf(step, inProgress ? look.live : std::nullopt);
            if (!stretch)
                continue;
            const QPointF a = stretch->p1();
            const QPointF b = stretch->p2();
            if (!wanted(a, b, stretchReach))
                continue;
            const bool selected = step.line == look.selectedLine;
            const QColor colour =
                edge ? QColor(20, 20, 20, 170)
                     : (selected ? selectedColour() : look.colour.value_or(trailColour()));
            // Widths are 3 for a plain stretch and 6 for a selected one, each with 3 more for the
            // edge. The widest, 9, reaches 4.5 to each side, within stretchReach.
            const double width = (selected ? 6 : 3) + (edge ? 3 : 0);
            painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(a, b);
        }
    }
    // What lies wholly outside the clip is left out; what reaches into it, if only by a pixel
    // of its antialiasing, is drawn, so that a drawing in pieces matches one drawn whole.
    for (const RunStep &step : record.steps) {
        if (instruction::isTurn(step.command) &&
            (clip.isEmpty() || signCover(step).intersects(clip)))
            turnArc(painter, step, centre(step.start));
    }
    const auto drawn = [&](const Label &l) {
        return clip.isEmpty() || labelCover(l).intersects(clip);
    };
    // All leaders go before the first label, so that none crosses the face of another label.
    for (const Label &l : labels.labels) {
        if (drawn(l))
            leader(painter, l);
    }
    for (const Label &l : labels.labels) {
        // A layout made for a longer record may name steps this one lacks; they are skipped rather
        // than read past the end of the list.
        if (!drawn(l) || l.step >= record.steps.size())
            continue;
        const RunStep &step = record.steps[l.step];
        switch (l.kind) {
        case Label::Kind::Number:
            number(painter, l.box, l.line);
            break;
        case Label::Kind::Turn:
            label(painter, l.box.topLeft(), turnText(step));
            break;
        case Label::Kind::Pause:
            pauseSign(painter, step, l.box);
            break;
        case Label::Kind::Load:
            loadSign(painter, l.box);
            break;
        }
    }
    painter.restore();
}

void paint(QPainter &painter, const RunRecord &record, const Look &look)
{
    // Places the labels anew at each call; for repeated frames pass a layout from LayoutCache
    // instead.
    paint(painter, record, look, layout(record, {}));
}

Layout layout(const RunRecord &record, const QList<QRectF> &obstacles, const QRectF &area)
{
    // Whatever is said of the failed line and of the pauses is what the pupil looks for.
    constexpr int failedLine = 60;
    constexpr int pauseLine = 40;
    constexpr int otherLine = 10;
    // A sign ranks just below its own line's number but above the next group: the failed line's
    // sign has 55, a pause's number 40, a pause's clock 35.
    constexpr int signBelowNumber = 5;
    constexpr double reach = 160; // out from under a truck or beside a barrier, not further

    QList<Label> wanted;
    QList<labelplacement::Label> boxes;
    // Fills both lists together, so that an index means the same label in wanted, boxes and,
    // later, placed.
    const auto want = [&](Label::Kind kind, qsizetype i, QRectF box, int priority) {
        const RunStep &step = record.steps[i];
        wanted.append({kind, int(i), step.line, centre(step.start), box});
        boxes.append({box, priority, reach});
    };
    for (qsizetype i = 0; i < record.steps.size(); ++i) {
        const RunStep &step = record.steps[i];
        const QPointF at = centre(step.start);
        const int priority = failed(step)                     ? failedLine
                             : step.command == Command::Pause ? pauseLine
                                                              : otherLine;
        want(Label::Kind::Number, i, centredOn(at, QSizeF(numberSide, numberSide)), priority);
        switch (step.command) {
        case Command::TurnLeft:
        case Command::TurnRight: {
            const int span = std::min(step.value.value_or(0), 359);
            const bool right = step.command == Command::TurnRight;
            // The degrees go 30 pixels out from the start, beyond the middle of the arc. From
            // heading 90 a right turn of 90 gives 90 - 45 = 45, about 21 pixels right and 21 up.
            const QPointF c =
                at + along(step.start.heading + (right ? -span : span) / 2, turnRadius + 14);
            want(Label::Kind::Turn, i, centredOn(c, textBox(turnText(step))),
                 priority - signBelowNumber);
            break;
        }
        case Command::Pause: {
            const QSize text = textBox(pauseText(step));
            const QSizeF size(std::max<double>(text.width(), clockSide), clockSide + text.height());
            const QPointF c = at + QPointF(signOffset, -signOffset);
            // Hung so that the clock's middle, not the box's, lies 22 pixels right of the start
            // and 22 above it.
            want(Label::Kind::Pause, i,
                 QRectF(QPointF(c.x() - size.width() / 2, c.y() - clockSide / 2), size),
                 priority - signBelowNumber);
            break;
        }
        case Command::Load:
            // Up to the left, across from a pause's clock. Even unmoved this box is about 19
            // pixels from the start, so the log gets a leader.
            want(Label::Kind::Load, i, centredOn(at + QPointF(-signOffset, -signOffset), logSize),
                 priority - signBelowNumber);
            break;
        default:
            break;
        }
    }
    const auto placed = labelplacement::place(boxes, obstacles, area);
    Layout result;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        // A box without a place is dropped here, so a sign can remain where its line's number is
        // gone, or the reverse.
        if (placed[i]) {
            wanted[i].box = *placed[i];
            result.labels << wanted[i];
        }
    }
    return result;
}

const Layout &LayoutCache::layoutFor(const RunRecord &record, const QList<QRectF> &obstacles,
                                     const QRectF &area)
{
    // Stands for the record by its address, its length and its last step's start and ending. A
    // change to an earlier step alone is not noticed and the kept layout is returned.
    Key key{&record,
            record.steps.size(),
            record.steps.isEmpty() ? -1 : record.steps.last().t0,
            record.steps.isEmpty() ? LineEnd::Done : record.steps.last().endedBy,
            obstacles,
            area};
    // key_ is empty before the first call, so that one always computes. The reference returned is
    // to layout_, whose content changes at the next call with another key.
    if (key_ != key) {
        layout_ = layout(record, obstacles, area);
        key_ = std::move(key);
    }
    return layout_;
}

std::optional<QRectF> crashRect(const RunRecord &record)
{
    const auto crash = runstory::crashOf(record);
    if (!crash)
        return std::nullopt;
    // The wider pen of paintCrash reaches 14 + 3.5 = 17.5 pixels from the middle; 18 covers that.
    constexpr double outer = crashRingRadius + 4;
    return QRectF(crash->x + 0.5 - outer, crash->y + 0.5 - outer, 2 * outer, 2 * outer);
}

void paintCrash(QPainter &painter, const RunRecord &record)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (const auto crash = runstory::crashOf(record)) {
        const QPointF at(crash->x + 0.5, crash->y + 0.5);
        painter.setBrush(Qt::NoBrush);
        // White first and wider, so the red ring keeps a white rim of 1.5 pixels inside and
        // outside.
        painter.setPen(QPen(Qt::white, 7));
        painter.drawEllipse(at, crashRingRadius, crashRingRadius);
        painter.setPen(QPen(crashColour(), 4));
        painter.drawEllipse(at, crashRingRadius, crashRingRadius);
    }
    painter.restore();
}

int lineNear(const RunRecord &record, QPoint point, int reach)
{
    int best = -1;
    // With a reach of 8, distances below 8.5 count. The comparison is strict, so of two steps
    // equally near the earlier wins, as where a turn begins at the end of a stretch. Steps that
    // stay in place count too, as a single point.
    double bestDistance = reach + 0.5;
    for (const RunStep &step : record.steps) {
        const double d = distanceTo(QPointF(point), centre(step.start), centre(step.end));
        if (d < bestDistance) {
            bestDistance = d;
            best = step.line;
        }
    }
    return best;
}

} // namespace trailpainter
