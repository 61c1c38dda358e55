#pragma once

#include "core/engine/runlistener.h"

/// Builds the record of a run from what the runner tells. Holds the run in progress and, once it
/// has ended, the last whole run.
class RunRecorder : public RunListener
{
public:
    /// The run in progress (complete once it has ended).
    const RunRecord &current() const { return current_; }
    /// The last run that ended; empty before the first.
    const std::optional<RunRecord> &last() const { return last_; }

    void runStarted(const RunRecord &frame) override;
    void lineStarted(const RunStep &step) override;
    void lineEnded(const RunStep &step) override;
    void happened(const RunEvent &event) override;
    void onBarrierGround(int barrier, qint64 t) override;
    void runEnded(RunOutcome outcome, qint64 t, int goalProbes) override;

private:
    RunRecord current_;
    std::optional<RunRecord> last_;
    /// First and last time the probes stood on each barrier's ground in this run.
    std::array<std::optional<std::pair<qint64, qint64>>, 2> ground_;
};
