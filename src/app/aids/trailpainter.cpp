#include "app/aids/trailpainter.h"

#include "core/engine/runstory.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace trailpainter {

namespace {

constexpr double numberRadius = 9;
constexpr double signOffset = 22; // where a sign sits beside the point of its line

QPointF centre(const Pose &p)
{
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
    return QPointF(std::cos(a) * length, -std::sin(a) * length);
}

void label(QPainter &painter, QPointF at, const QString &text)
{
    const QFontMetrics metrics(painter.font());
    QRectF box = metrics.boundingRect(text);
    box.adjust(-3, -1, 3, 1);
    box.moveCenter(at);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 215));
    painter.drawRoundedRect(box, 3, 3);
    painter.setPen(QColor(30, 30, 30));
    painter.drawText(box, Qt::AlignCenter, text);
}

void turnSign(QPainter &painter, const RunStep &step, QPointF at)
{
    const int degrees = step.value.value_or(0);
    const bool right = step.command == Command::TurnRight;
    const double radius = 16;
    QRectF circle(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius);
    const int span = std::min(degrees, 359);
    // Qt's angles run anticlockwise from three o'clock, as the headings do.
    QPainterPath arc;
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
    painter.setPen(QPen(QColor(20, 20, 20), 1.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(at, numberRadius, numberRadius);
    painter.setPen(QColor(20, 20, 20));
    const QRectF box(at.x() - numberRadius, at.y() - numberRadius, 2 * numberRadius,
                     2 * numberRadius);
    painter.drawText(box, Qt::AlignCenter, QString::number(line + 1));
}

/// Where a step's number goes: at its start, moved aside when earlier numbers are there.
QPointF numberPlace(QList<QPointF> &taken, QPointF start)
{
    QPointF at = start;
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
    const auto endOf = [&](const RunStep &step, bool last) {
        return last && look.live ? *look.live : step.end;
    };
    // The stretches first, the dark edge under the colour, so that signs lie on top.
    for (const bool edge : {true, false}) {
        for (qsizetype i = 0; i < record.steps.size(); ++i) {
            const RunStep &step = record.steps[i];
            if (!moves(step.command))
                continue;
            const QPointF a = centre(step.start);
            const QPointF b = centre(endOf(step, i + 1 == record.steps.size()));
            const bool selected = step.line == look.selectedLine;
            const QColor colour =
                edge ? QColor(20, 20, 20, 170) : (selected ? selectedColour() : trailColour());
            const double width = (selected ? 6 : 3) + (edge ? 3 : 0);
            painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(a, b);
        }
    }
    QList<QPointF> taken;
    for (const RunStep &step : record.steps) {
        const QPointF at = centre(step.start);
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
    for (const RunStep &step : record.steps)
        number(painter, numberPlace(taken, centre(step.start)), step.line);
    painter.restore();
}

void paintCrash(QPainter &painter, const RunRecord &record)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (const auto crash = runstory::crashOf(record)) {
        const QPointF at(crash->x + 0.5, crash->y + 0.5);
        painter.setBrush(Qt::NoBrush);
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
