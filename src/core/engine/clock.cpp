/*
 * Keeps timers on one logical timeline and builds waits out of them. start() gives a timer its due
 * time and order number, nextTimer() picks the earliest, and fire() moves time on, reschedules the
 * timer and runs its handler. delay() starts a pacing timer of its own and handles events until
 * that timer's handler sets rtd_. The derived class supplies the current time and the event
 * handling. Runs and suspensions are counted, so that nested calls act only at the outermost
 * level.
 */
#include "core/engine/clock.h"

#include <algorithm>

Clock::Clock()
{
    // Besides ending the wait, the handler notes whose time ran out, which lets delay() tell its
    // own end from that of a wait nested in it.
    runtimer_ = addTimer(1, [this] {
        rtd_ = true;
        elapsedWait_ = currentWait_;
    });
}

Clock::~Clock() = default;

Clock::TimerId Clock::addTimer(int intervalMs, std::function<void()> onTick)
{
    Timer t;
    t.interval = std::max(intervalMs, 0);
    t.onTick = std::move(onTick);
    timers_.push_back(std::move(t));
    // The id is the index in timers_; timers are never removed, so it stays valid for the clock's
    // life.
    return static_cast<TimerId>(timers_.size() - 1);
}

void Clock::start(TimerId id)
{
    Timer &t = timers_.at(static_cast<size_t>(id));
    t.active = true;
    t.due = currentTime() + t.interval;
    // A restarted timer gets a new number and so falls behind others due at the same millisecond.
    t.order = nextOrder_++;
    scheduleChanged();
}

void Clock::stop(TimerId id)
{
    timers_.at(static_cast<size_t>(id)).active = false;
    scheduleChanged();
}

bool Clock::isActive(TimerId id) const
{
    return timers_.at(static_cast<size_t>(id)).active;
}

void Clock::setInterval(TimerId id, int intervalMs)
{
    Timer &t = timers_.at(static_cast<size_t>(id));
    t.interval = std::max(intervalMs, 0);
    // A running timer starts over: its next tick is a full new interval from now, and the old due
    // time is dropped.
    if (t.active)
        start(id);
}

int Clock::interval(TimerId id) const
{
    return timers_.at(static_cast<size_t>(id)).interval;
}

Clock::TimerId Clock::nextTimer() const
{
    TimerId best = -1;
    for (size_t i = 0; i < timers_.size(); ++i) {
        const Timer &t = timers_[i];
        if (!t.active)
            continue;
        if (best < 0) {
            best = static_cast<TimerId>(i);
            continue;
        }
        const Timer &b = timers_[static_cast<size_t>(best)];
        if (t.due < b.due || (t.due == b.due && t.order < b.order))
            best = static_cast<TimerId>(i);
    }
    return best;
}

void Clock::fire(TimerId id)
{
    Timer &t = timers_.at(static_cast<size_t>(id));
    // The cursor never goes back, even for a timer that fires late. An interval of 0 still moves
    // the due time on by 1 ms, so such a timer cannot hold logical time still.
    cursor_ = std::max(cursor_, t.due);
    // A periodic timer's next tick counts from this one's due time, so ticks never drift.
    t.due += std::max(t.interval, 1);
    t.order = nextOrder_++;
    scheduleChanged();
    // The handler may stop or restart timers and may itself wait; copy it first.
    auto handler = t.onTick;
    // `t` must not be used from here on: a handler that adds a timer can make the vector move its
    // elements.
    if (handler)
        handler();
}

void Clock::delay(qint64 product)
{
    if (abandoned_)
        return;
    rtd_ = false;
    if (product <= 0) {
        handlePendingEvents();
        stop(runtimer_);
        rtd_ = true;
        return;
    }
    // A timer takes at most longestInterval: a longer wait goes on in parts, and ends early
    // only as any wait does (an inner wait ending, endWait, abandon).
    const quint64 mine = ++waitCount_;
    // A product of 3000000000 is waited as 2147483647 and then 852516353 ms; min() also keeps the
    // cast to int in range.
    for (qint64 left = product; left > 0;) {
        const qint64 part = std::min(left, longestInterval);
        left -= part;
        currentWait_ = mine;
        timers_[static_cast<size_t>(runtimer_)].interval = static_cast<int>(part);
        start(runtimer_);
        waitUntil([this] { return rtd_; });
        stop(runtimer_);
        // An inner wait that ran out leaves its own number in elapsedWait_, so the outer wait
        // gives up its remaining parts.
        if (elapsedWait_ != mine || abandoned_)
            break;
        // Without this the next part would return at once. After the last part rtd_ stays true,
        // which is what ends an enclosing wait.
        if (left > 0)
            rtd_ = false;
    }
}

void Clock::abandon()
{
    abandoned_ = true;
    rtd_ = true;
}

void Clock::beginRun()
{
    if (runDepth_++ == 0)
        runStarted();
}

void Clock::endRun()
{
    if (runDepth_ > 0)
        --runDepth_;
}

void Clock::suspend()
{
    // Whether a run is held is settled by the outermost suspend(): a run begun while a box is
    // already open is not held.
    if (suspendDepth_++ == 0 && inRun()) {
        held_ = true;
        holdStarted();
    }
}

void Clock::resume()
{
    // Zero is tested before the decrement, so an unmatched call cannot make the count negative.
    // The release depends on held_, not on inRun(), so holdEnded() still comes if the run ended
    // meanwhile.
    if (suspendDepth_ == 0 || --suspendDepth_ > 0 || !held_)
        return;
    held_ = false;
    holdEnded();
}
