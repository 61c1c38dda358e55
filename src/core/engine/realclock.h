#pragma once

#include "core/engine/clock.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

/// Takes the events of the logical timeline when the wall clock reaches them. Between events it
/// sleeps in the event loop (one precise single-shot timer armed for the next event), so the
/// window stays live and the processor idle. During a run a late event makes the rest of the
/// run late instead of hurrying to catch up; the logical timeline itself never changes. While a
/// modal box holds a run it sleeps without a wake-up, and the time spent in the box moves the
/// whole remaining timeline later on the wall.
class RealClock : public QObject, public Clock
{
public:
    /// Wall time in nanoseconds since some fixed start; tests give one they can move by hand.
    using WallSource = std::function<qint64()>;

    /// Without a source the clock reads a monotonic timer of its own.
    explicit RealClock(WallSource wall = {});

    /// How far behind the wall a late event may be before the run is shifted rather than
    /// caught up.
    static constexpr qint64 lateLimitMs = 40;

protected:
    qint64 currentTime() const override;
    void handleNextEvents() override;
    void handlePendingEvents() override;
    void scheduleChanged() override;
    void runStarted() override;
    void holdStarted() override;
    void holdEnded() override;

private:
    qint64 wallNs() const { return wallSource_ ? wallSource_() : wall_.nsecsElapsed(); }
    void onWake();
    void arm();

    QElapsedTimer wall_;
    WallSource wallSource_;
    qint64 offsetNs_ = 0; // wall minus logical time
    qint64 heldSinceNs_ = 0;
    QTimer wake_;
};
