/*
 * Turns mouse drags on the timeline's bands into new starting places for the barriers. A press
 * inside a shown band remembers the pointer and the phase, and each move until the release is
 * reckoned from there. The result is only announced by signal: phases_ changes when setPhases() is
 * called, so the receiver has to hand the new phase back.
 */
#include "app/trackeditor/phasedrag.h"

#include "app/aids/timeline.h"
#include "core/track/barrier.h"
#include "core/track/trackfile.h"

#include <QMouseEvent>
#include <cmath>

PhaseDrag::PhaseDrag(Timeline &timeline, QObject *parent) : QObject(parent), timeline_(timeline)
{
    timeline_.installEventFilter(this);
}

void PhaseDrag::setPhases(int phase1, int phase2)
{
    phases_[0] = phase1;
    phases_[1] = phase2;
}

int PhaseDrag::draggedPhase(int phase, int dx) const
{
    // Measured on the timeline itself, so the drag follows its current scale.
    const double pixelsPerTick =
        (timeline_.xOf(barrier::cycleMs) - timeline_.xOf(0)) / double(barrier::cycleTicks);
    if (pixelsPerTick <= 0)
        return phase;
    // The pattern moved right by dx: what showed at t now shows at t + dx, so the round starts
    // that many ticks earlier.
    const int ticks = int(std::lround(dx / pixelsPerTick));
    const int n = trackfile::phaseCount;
    // In C++ the remainder of a negative number is negative, hence the added n. With 52 places,
    // phase 2 dragged 5 ticks right gives -3, then 49.
    return ((phase - ticks) % n + n) % n;
}

bool PhaseDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &timeline_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *e = static_cast<QMouseEvent *>(event);
        const QPoint at = e->position().toPoint();
        for (int which = 1; which <= 2; ++which)
            if (phases_[which - 1] >= 0 && timeline_.bandRect(which).contains(at)) {
                dragging_ = which;
                pressX_ = at.x();
                // Moves are reckoned from this phase and not from the last one, so rounding does
                // not add up.
                pressPhase_ = phases_[which - 1];
                emit dragStarted();
                timeline_.setCursor(QCursor(Qt::SizeHorCursor));
                return true;
            }
        return false;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        if (!dragging_)
            return false;
        const auto *e = static_cast<QMouseEvent *>(event);
        const int phase = draggedPhase(pressPhase_, e->position().toPoint().x() - pressX_);
        const int which = dragging_;
        if (event->type() == QEvent::MouseButtonRelease) {
            dragging_ = 0;
            timeline_.unsetCursor();
        }
        if (phase != phases_[which - 1])
            emit phaseDragged(which, phase);
        return true;
    }
    default:
        return false;
    }
}
