/*
 * Fires timers when the wall clock reaches them, using one single-shot QTimer for the next one
 * due. Logical time is wall time minus offsetNs_, so raising the offset delays everything still
 * due. Holds do this, and so do late events in a run.
 */
#include "core/engine/realclock.h"

#include <QCoreApplication>

namespace {
constexpr qint64 nsPerMs = 1000000;
}

RealClock::RealClock(WallSource wall) : wallSource_(std::move(wall))
{
    wall_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, &RealClock::onWake);
}

qint64 RealClock::currentTime() const
{
    if (inRun())
        return cursor_;
    return (wallNs() - offsetNs_) / nsPerMs;
}

void RealClock::runStarted()
{
    // The cursor catches up with the wall but never moves back.
    cursor_ = std::max(cursor_, (wallNs() - offsetNs_) / nsPerMs);
}

void RealClock::holdStarted()
{
    heldSinceNs_ = wallNs();
    wake_.stop();
}

void RealClock::holdEnded()
{
    offsetNs_ += wallNs() - heldSinceNs_;
    arm();
}

void RealClock::scheduleChanged()
{
    arm();
}

void RealClock::arm()
{
    const TimerId id = nextTimer();
    if (id < 0 || held()) {
        wake_.stop();
        return;
    }
    const qint64 waitNs = dueOf(id) * nsPerMs + offsetNs_ - wallNs();
    // Rounded up so the timer does not end too soon: 2.3 ms left waits 3 ms. A wait cut to
    // longestInterval is continued by onWake().
    const qint64 waitMs = waitNs <= 0 ? 0 : (waitNs + nsPerMs - 1) / nsPerMs;
    wake_.start(static_cast<int>(std::min<qint64>(waitMs, longestInterval)));
}

void RealClock::onWake()
{
    const TimerId id = nextTimer();
    if (id < 0 || held())
        return;
    const qint64 lateNs = wallNs() - (dueOf(id) * nsPerMs + offsetNs_);
    if (lateNs < 0) {
        arm(); // woke a little early
        return;
    }
    // 50 ms late shifts the offset by 50 ms; 30 ms late leaves it, so the next wait is shorter.
    if (inRun() && lateNs > lateLimitMs * nsPerMs)
        offsetNs_ += lateNs;
    // One event per wake: its handler may wait, and that wait handles the following ones.
    fire(id);
}

void RealClock::handleNextEvents()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void RealClock::handlePendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
