/*
 * Builds a run's record in current_ from the runner's calls and copies it to last_ at runEnded, so
 * last_ keeps the previous run while a new one is under way. Barrier touches are gathered apart in
 * ground_ and become events only at the end.
 */
#include "core/engine/runrecorder.h"

#include <algorithm>

void RunRecorder::runStarted(const RunRecord &frame)
{
    current_ = frame;
    current_.steps.clear();
    current_.events.clear();
    ground_ = {};
}

void RunRecorder::lineStarted(const RunStep &step)
{
    current_.steps.append(step);
}

void RunRecorder::lineEnded(const RunStep &step)
{
    // Replaces the provisional step from lineStarted; an end whose line does not match the last
    // step is ignored.
    if (!current_.steps.isEmpty() && current_.steps.last().line == step.line)
        current_.steps.last() = step;
}

void RunRecorder::happened(const RunEvent &event)
{
    current_.events.append(event);
}

void RunRecorder::onBarrierGround(int barrier, qint64 t)
{
    if (barrier < 1 || barrier > 2)
        return;
    auto &span = ground_[static_cast<size_t>(barrier - 1)];
    // Touches at 200, 210 and 450 ms give one span from 200 to 450, gaps included.
    if (span)
        span->second = t;
    else
        span = std::pair{t, t};
}

void RunRecorder::runEnded(RunOutcome outcome, qint64 t, int goalProbes)
{
    (void)t;
    // Appended last but dated by the first touch, so the sort below is needed; being stable, it
    // leaves a span after other events of the same time.
    for (int barrier = 1; barrier <= 2; ++barrier) {
        if (const auto &span = ground_[static_cast<size_t>(barrier - 1)]) {
            RunEvent e;
            e.t = span->first;
            e.kind = RunEvent::Kind::BarrierGround;
            e.barrier = barrier;
            e.from = span->first;
            e.to = span->second;
            current_.events.append(e);
        }
    }
    // In the order of their times; a barrier's ground at its first touch.
    std::stable_sort(current_.events.begin(), current_.events.end(),
                     [](const RunEvent &a, const RunEvent &b) { return a.t < b.t; });
    current_.outcome = outcome;
    current_.goalProbes = goalProbes;
    last_ = current_;
}
