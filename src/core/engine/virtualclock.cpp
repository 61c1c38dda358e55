#include "core/engine/virtualclock.h"

#include <QCoreApplication>

void VirtualClock::handleNextEvents()
{
    if (held()) {
        // Logical time stands still: what ends the hold is the user's, as in a real window.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return;
    }
    const TimerId id = nextTimer();
    if (id < 0)
        return; // nothing will ever happen; the caller's wait has no timer (cannot occur in delay)
    fire(id);
}

void VirtualClock::handlePendingEvents()
{
    for (TimerId id = nextTimer(); id >= 0 && dueOf(id) <= cursor_; id = nextTimer())
        fire(id);
}

void VirtualClock::advance(qint64 ms)
{
    if (held())
        return;
    const qint64 end = cursor_ + std::max<qint64>(ms, 0);
    for (TimerId id = nextTimer(); id >= 0 && dueOf(id) <= end; id = nextTimer())
        fire(id);
    cursor_ = end;
}
