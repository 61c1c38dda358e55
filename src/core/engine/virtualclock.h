#pragma once

#include "core/engine/clock.h"

/// Logical time that runs only when asked: for tests and headless drives.
class VirtualClock : public Clock
{
public:
    VirtualClock() = default;
    /// Lets `ms` of idle time pass, handling every event due in it. Time passing while a modal
    /// box holds a run is not counted.
    void advance(qint64 ms);

protected:
    qint64 currentTime() const override { return cursor_; }
    void handleNextEvents() override;
    void handlePendingEvents() override;
};
