#include "core/engine/labelplacement.h"

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace labelplacement {

namespace {

/// The places a label may try, as shifts from where it wants to be: every combination of a
/// horizontal and a vertical shift, each either none, flush beside a side of something near it,
/// or (with `rings`) a whole number of steps.
QList<QPointF> shiftsFor(const QRectF &wanted, double reach, const QList<QRectF> &near, bool rings)
{
    if (reach <= 0)
        return {QPointF(0, 0)};
    const double w = wanted.width();
    const double h = wanted.height();
    QList<double> xs{0};
    QList<double> ys{0};
    if (rings) {
        const double step = std::max(4.0, std::min(w, h) / 2);
        for (double d = step; d <= reach; d += step) {
            xs << -d << d;
            ys << -d << d;
        }
    }
    const QRectF around = wanted.adjusted(-reach, -reach, reach, reach);
    for (const QRectF &x : near) {
        if (!x.intersects(around))
            continue;
        xs << x.left() - gap - w - wanted.left() << x.right() + gap - wanted.left();
        ys << x.top() - gap - h - wanted.top() << x.bottom() + gap - wanted.top();
    }
    QList<QPointF> shifts;
    shifts.reserve(xs.size() * ys.size());
    for (const double dx : xs) {
        for (const double dy : ys) {
            if (std::max(std::abs(dx), std::abs(dy)) <= reach)
                shifts << QPointF(dx, dy);
        }
    }
    return shifts;
}

/// The box moved into `area` along each axis where it sticks out (left or top first when it is
/// larger).
QRectF inside(QRectF box, const QRectF &area)
{
    if (area.isEmpty())
        return box;
    box.moveLeft(std::max(area.left(), std::min(box.left(), area.right() - box.width())));
    box.moveTop(std::max(area.top(), std::min(box.top(), area.bottom() - box.height())));
    return box;
}

bool within(const QRectF &box, const QRectF &area)
{
    constexpr double slack = 1e-6;
    return area.isEmpty() || area.adjusted(-slack, -slack, slack, slack).contains(box);
}

QList<std::optional<QRectF>> placeAll(const QList<Label> &labels, const QList<QRectF> &obstacles,
                                      const QRectF &area, bool rings)
{
    QList<std::optional<QRectF>> result(labels.size());
    QList<qsizetype> order(labels.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return labels[a].priority > labels[b].priority;
    });

    QList<QRectF> taken = obstacles;
    // Closer than the gap counts as touching.
    const auto free = [&](const QRectF &box) {
        return std::none_of(taken.begin(), taken.end(), [&](const QRectF &t) {
            return t.adjusted(-gap, -gap, gap, gap).intersects(box);
        });
    };
    for (const qsizetype i : order) {
        const Label &label = labels[i];
        struct Try
        {
            QRectF box;
            double distance;
        };
        QList<Try> tries;
        const QList<QPointF> shifts = shiftsFor(label.wanted, label.reach, taken, rings);
        for (const QPointF &shift : shifts) {
            // A place sticking out of the area is tried moved back in, if it stays within reach.
            const QRectF box = inside(label.wanted.translated(shift), area);
            const QPointF moved = box.topLeft() - label.wanted.topLeft();
            if (std::max(std::abs(moved.x()), std::abs(moved.y())) > label.reach + 1e-6 ||
                !within(box, area))
                continue;
            tries.append({box, std::hypot(moved.x(), moved.y())});
        }
        std::stable_sort(tries.begin(), tries.end(),
                         [](const Try &a, const Try &b) { return a.distance < b.distance; });
        for (const Try &t : tries) {
            if (free(t.box)) {
                result[i] = t.box;
                taken << t.box;
                break;
            }
        }
    }
    return result;
}

} // namespace

QList<std::optional<QRectF>> place(const QList<Label> &labels, const QList<QRectF> &obstacles,
                                   const QRectF &area)
{
    return placeAll(labels, obstacles, area, true);
}

QRectF oneBox(const QRectF &wanted, const QList<QRectF> &avoid, const QRectF &area)
{
    const double reach =
        area.isEmpty() ? 4000 : std::max(area.width(), area.height()) + wanted.width();
    // Beside what it avoids, or moved in from an edge: no need to try every step of the way.
    const auto placed = placeAll({Label{wanted, 0, reach}}, avoid, area, false);
    return placed.first().value_or(inside(wanted, area));
}

} // namespace labelplacement
