#pragma once

#include "core/engine/runrecord.h"

/// Whoever wants to know what a run does: the runner tells every listener, in the order things
/// happen, with the logical time from the run's start. Listeners only read; they never change a
/// run.
class RunListener
{
public:
    virtual ~RunListener() = default;

    /// The run has put the truck at the start; `frame` carries everything but steps and events.
    virtual void runStarted(const RunRecord &frame) { (void)frame; }
    /// A line begins: `step` as far as it is known (its end still its start).
    virtual void lineStarted(const RunStep &step) { (void)step; }
    /// The same line has ended: `step` whole.
    virtual void lineEnded(const RunStep &step) { (void)step; }
    /// A crash, a message shown, a load, the goal.
    virtual void happened(const RunEvent &event) { (void)event; }
    /// The probes stand on a barrier's ground (1 or 2) at this placement.
    virtual void onBarrierGround(int barrier, qint64 t) { (void)barrier, (void)t; }
    /// The run is over, ended as `outcome`, with `goalProbes` of the seven probes on the goal at
    /// the truck's last placement.
    virtual void runEnded(RunOutcome outcome, qint64 t, int goalProbes)
    {
        (void)outcome, (void)t, (void)goalProbes;
    }
};
