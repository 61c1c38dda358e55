#pragma once

// src/app/session: a run in the window, conducted. The session owns the runner, the recorder and
// the stage, holds a run between two lines, replays the run on show and keeps where the ruler
// measures from. It tells whoever shows a run by signals; it never includes the window, which
// hands it a stage and wires its views to it once.

#include "core/engine/clock.h"
#include "core/engine/runner.h"
#include "core/engine/runrecorder.h"
#include "core/state/unitstate.h"

#include <QObject>
#include <memory>
#include <optional>

/// Conducts the runs of one window: whole, one line at a time, stopped, replayed. The runner and
/// the record are its own; a view hears of a run only from its signals. While a run is held
/// between two lines logical time stands still, and the hold waits through the clock like every
/// other wait.
class RunSession : public QObject
{
    Q_OBJECT

public:
    RunSession(UnitState &state, Clock &clock, std::unique_ptr<RunStage> stage,
               QObject *parent = nullptr);
    ~RunSession() override;

    Runner &runner() { return *runner_; }
    RunStage &stage() { return *stage_; }
    const RunRecorder &recorder() const { return recorder_; }

    // What a pupil does.
    /// Runs the list to its end; returns once the run has ended.
    void run();
    /// "Kör en rad": starts a run that holds after its first line, runs the next line of a held
    /// run, or holds a whole run after the line in progress.
    void step();
    /// "Fortsätt": a held run goes on to its end without holding.
    void goOn();
    /// Ends the run in progress without waiting out a pause or a hold.
    void stop();
    /// The run on show as it was `ms` into it: after it, or while it is held.
    void replayAt(qint64 ms);
    /// The truck back where the run stands.
    void endReplay();
    /// The ruler measures from `origin` until it ends.
    void measureFrom(std::optional<Pose> origin) { rulerOrigin_ = origin; }

    // What the window tells the session.
    /// A track was chosen: no run is on show.
    void trackChosen();
    /// The list changed: the run on show no longer matches it.
    void listChanged();

    bool running() const { return runner_->running(); }
    bool held() const { return held_; }
    /// The line a held run goes on with; -1 unless held.
    int heldNext() const { return heldNext_; }
    bool replaying() const { return replaying_; }
    /// The run the aids show: the one in progress or the last, until a track choice.
    const RunRecord *shownRun() const;
    /// The list changed since the run on show.
    bool shownRunOutdated() const { return outdated_; }
    /// Where `line` left the truck in the run on show, while that run is the list's own.
    std::optional<Pose> recordedEndOf(int line) const;
    /// Where the ruler measures from while it is on.
    const std::optional<Pose> &rulerOrigin() const { return rulerOrigin_; }
    /// The pose the truck has now (where a run stands, whatever a replay shows).
    Pose truckPose() const;

signals:
    void runStarted(const RunRecord &run);
    void lineStarted(int line);
    /// The run holds before line `next`, with logical time standing still.
    void heldBefore(int next);
    /// A held run goes on (or stops).
    void released();
    /// The run has ended and the window has done its part (the panel, the demonstration's end).
    void runEnded(const RunRecord &record);
    /// The run on show, or whether it still matches the list, changed.
    void shownRunChanged();
    /// The replay shows the moment `ms` of the run on show.
    void replayMoved(qint64 ms);
    /// The replay ended: the truck is shown where the run stands.
    void replayEnded();

private:
    class HoldingStage;
    class Listener;

    void onRunStarted();
    /// The runner's pause between two lines: holds there when a step was asked for.
    void holdBefore(int next);

    UnitState &state_;
    Clock &clock_;
    std::unique_ptr<RunStage> stage_;
    std::unique_ptr<HoldingStage> holding_;
    std::unique_ptr<Listener> listener_;
    RunRecorder recorder_;
    std::unique_ptr<Runner> runner_;
    bool holdNext_ = false;
    bool held_ = false;
    int heldNext_ = -1;
    bool replaying_ = false;
    bool shown_ = false;
    bool outdated_ = false;
    std::optional<Pose> rulerOrigin_;
};
