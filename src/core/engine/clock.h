#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

/// The one source of time. A discrete-event scheduler in logical milliseconds: timer ticks and
/// the end of a wait are events on one timeline, taken in order of their logical time (ties in
/// the order they were scheduled). The VirtualClock takes them as fast as it can; the RealClock
/// takes each when the wall clock reaches it and sleeps meanwhile. Nothing else reads the wall.
class Clock
{
public:
    using TimerId = int;

    virtual ~Clock();

    /// Logical time in milliseconds.
    qint64 now() const { return currentTime(); }

    /// A periodic timer, created stopped. Its handler runs on the event's logical time.
    TimerId addTimer(int intervalMs, std::function<void()> onTick);
    /// Starts (or restarts) a timer: the next tick comes one interval from now.
    void start(TimerId id);
    void stop(TimerId id);
    bool isActive(TimerId id) const;
    void setInterval(TimerId id, int intervalMs);
    int interval(TimerId id) const;

    /// Waits `product` logical milliseconds while events go on being handled. A wait started
    /// inside another one ends the outer one too, as soon as the inner one ends. A product of
    /// 0 or less only handles what is already due. A product above what a timer can take is
    /// waited out in parts, whole.
    void delay(qint64 product);

    /// Handles events until `done()` holds or the program ends: the one loop in which the
    /// program waits, for a delay as for a run held between two lines (under a suspension, where
    /// only the user's own events come).
    template <typename Done> void waitUntil(const Done &done)
    {
        while (!done() && !abandoned_)
            handleNextEvents();
    }

    /// True once the pacing timer has fired since the current wait began.
    bool waitOver() const { return rtd_; }
    /// Ends the wait in progress (and so every wait it is nested in) as if its time were up.
    void endWait() { rtd_ = true; }

    /// While a run holds the clock, logical time advances only by events, whatever the
    /// painting costs. Outside runs a real clock follows the wall. The runner holds it through
    /// a RunScope.
    void beginRun();
    void endRun();
    bool inRun() const { return runDepth_ > 0; }

    /// Holds the clock in a run for its lifetime.
    class RunScope
    {
    public:
        explicit RunScope(Clock &clock) : clock_(clock) { clock_.beginRun(); }
        ~RunScope() { clock_.endRun(); }
        RunScope(const RunScope &) = delete;
        RunScope &operator=(const RunScope &) = delete;

    private:
        Clock &clock_;
    };

    /// A modal box is open. During a run logical time stands still until the last resume: no
    /// event is taken, and the wall time spent in the box does not count (the truck and the
    /// barriers wait together). Outside runs nothing changes: logical time follows the wall.
    /// Calls nest; nothing may wait on the clock inside a box.
    void suspend();
    void resume();
    /// True while a suspension holds a run.
    bool held() const { return held_; }

    /// Suspends the clock for its lifetime.
    class ModalScope
    {
    public:
        explicit ModalScope(Clock &clock) : clock_(clock) { clock_.suspend(); }
        ~ModalScope() { clock_.resume(); }
        ModalScope(const ModalScope &) = delete;
        ModalScope &operator=(const ModalScope &) = delete;

    private:
        Clock &clock_;
    };

    /// The program is ending: every wait, now and later, returns at once.
    void abandon();
    bool abandoned() const { return abandoned_; }

    static constexpr qint64 longestInterval = 2147483647;

protected:
    struct Timer
    {
        int interval = 0;
        qint64 due = 0;
        quint64 order = 0;
        bool active = false;
        std::function<void()> onTick;
    };

    Clock();

    virtual qint64 currentTime() const = 0;
    /// Handles events until at least one has been handled (may sleep until the next is due).
    /// While a suspension holds a run no timer is due: only the user's events can come.
    virtual void handleNextEvents() = 0;
    /// Handles only what is due now, without sleeping.
    virtual void handlePendingEvents() = 0;
    /// Called when the set of scheduled events changes.
    virtual void scheduleChanged() {}
    virtual void runStarted() {}
    /// A suspension began holding a run, and released it.
    virtual void holdStarted() {}
    virtual void holdEnded() {}

    /// The earliest active timer, or -1.
    TimerId nextTimer() const;
    qint64 dueOf(TimerId id) const { return timers_[static_cast<size_t>(id)].due; }
    /// Fires a timer at its due time: reschedules it one interval later, then calls its handler.
    void fire(TimerId id);

    qint64 cursor_ = 0; // logical time of the event being handled, or of the last one

private:
    std::vector<Timer> timers_;
    quint64 nextOrder_ = 0;
    bool rtd_ = false;
    quint64 waitCount_ = 0;   ///< numbers the waits
    quint64 currentWait_ = 0; ///< the wait the pacing timer runs for
    quint64 elapsedWait_ = 0; ///< the wait whose time the pacing timer last saw run out
    bool abandoned_ = false;
    int runDepth_ = 0;
    int suspendDepth_ = 0;
    bool held_ = false;
    TimerId runtimer_ = -1;
};
