/*
 * Conducts a run by putting a wrapper between the runner and the real stage: calls pass straight
 * through, except the pause between two lines, where the session may hold. run() does not return
 * until the run is over, so step, goOn and stop reach it during its waits and work through flags
 * that holdBefore reads. The recorder hears each event before the listener turns it into a signal.
 * Three more flags say whether a run is on show, still matches the list and is being replayed.
 */
#include "app/session/runsession.h"

/// The stage the runner sees: the session's own stage, with the pause between two lines where
/// the session may hold the run.
class RunSession::HoldingStage : public RunStage
{
public:
    HoldingStage(RunSession &session, RunStage &stage) : session_(session), stage_(stage) {}

    int lineCount() const override { return stage_.lineCount(); }
    QString line(int index) const override { return stage_.line(index); }
    void selectLine(int index) override { stage_.selectLine(index); }
    std::optional<QString> loadTruck(const QString &fileName) override
    {
        return stage_.loadTruck(fileName);
    }
    QSize truckSize() const override { return stage_.truckSize(); }
    void placeView(int x, int y) override { stage_.placeView(x, y); }
    const QImage &mask() const override { return stage_.mask(); }
    const QStringList &probeMemo() const override { return stage_.probeMemo(); }
    void DELAY(int MS) override { stage_.DELAY(MS); }
    void message(const QString &text) override { stage_.message(text); }
    void showCrash(int size, QPoint probe) override { stage_.showCrash(size, probe); }
    void hideCrash() override { stage_.hideCrash(); }
    void startBarrierTimer(int which) override { stage_.startBarrierTimer(which); }
    void stopBarrierTimer(int which) override { stage_.stopBarrierTimer(which); }
    void started() override { stage_.started(); }
    void hideCongratulations() override { stage_.hideCongratulations(); }
    void finished() override { stage_.finished(); }
    void endDemonstration() override { stage_.endDemonstration(); }
    void demonstrationEndedElsewhere() override { stage_.demonstrationEndedElsewhere(); }
    void refresh() override { stage_.refresh(); }
    // The one call not passed on: the session decides whether to hold, and the inner stage is not
    // told.
    void betweenLines(int next) override { session_.holdBefore(next); }
    int trackNumber() const override { return stage_.trackNumber(); }
    int speed() const override { return stage_.speed(); }

private:
    RunSession &session_;
    RunStage &stage_;
};

/// What the session hears from the runner, after the recorder has heard it.
class RunSession::Listener : public RunListener
{
public:
    explicit Listener(RunSession &session) : session_(session) {}
    void runStarted(const RunRecord &) override { session_.onRunStarted(); }
    void lineStarted(const RunStep &step) override { emit session_.lineStarted(step.line); }

private:
    RunSession &session_;
};

// Members are built in the order the header declares them: the stage before the wrapper that
// refers to it, and the runner last. They are destroyed in reverse, so the runner goes while all
// it refers to still stands.
RunSession::RunSession(UnitState &state, Clock &clock, std::unique_ptr<RunStage> stage,
                       QObject *parent)
    : QObject(parent), state_(state), clock_(clock), stage_(std::move(stage)),
      holding_(std::make_unique<HoldingStage>(*this, *stage_)),
      listener_(std::make_unique<Listener>(*this)),
      runner_(std::make_unique<Runner>(state, *holding_, clock))
{
    // The recorder first: the record is up to date when the session tells of a run.
    runner_->addListener(&recorder_);
    runner_->addListener(listener_.get());
}

// Defined here, where the two nested classes are complete; a unique_ptr cannot delete an
// incomplete type.
RunSession::~RunSession() = default;

void RunSession::run()
{
    if (running())
        return;
    runner_->run();
    // A step asked for during the last line meets no further pause. Dropping it here keeps it from
    // holding the next run.
    holdNext_ = false;
    emit runEnded(recorder_.current());
}

void RunSession::step()
{
    // Set before run(), which returns only when the run is over; its first pause must already find
    // the wish.
    holdNext_ = true;
    if (held_)
        held_ = false; // runs the next line, which holds again
    else if (!running())
        run();
}

void RunSession::goOn()
{
    // Cleared as well as held_, or a step already asked for would hold the run again at the next
    // pause.
    holdNext_ = false;
    held_ = false;
}

void RunSession::stop()
{
    if (!running())
        return;
    runner_->stop();
    // Cuts short the wait in progress, so the runner gets to act on the stop at once.
    clock_.endWait();
    holdNext_ = false;
    held_ = false;
}

void RunSession::holdBefore(int next)
{
    if (!holdNext_)
        return;
    // One step gives one hold. It is cleared before the wait, so that a step() during the hold can
    // set it anew for the next pause.
    holdNext_ = false;
    held_ = true;
    heldNext_ = next;
    {
        // The truck and the barriers wait together, as under a box.
        const Clock::ModalScope frozen(clock_);
        // held_ is already true here, so a slot may call step() or goOn() at once; the wait below
        // then finds its condition met.
        emit heldBefore(next);
        clock_.waitUntil([this] { return !held_; });
        held_ = false; // also when the program ends under the hold
    }
    // A replay of the run so far ends before the run goes on: the truck back where it stands.
    endReplay();
    // Reset after endReplay, so heldNext() still names the line while replayEnded is heard, and
    // gives -1 when released is.
    heldNext_ = -1;
    emit released();
}

void RunSession::replayAt(qint64 ms)
{
    if (!shownRun() || (running() && !held_))
        return;
    // Further calls move the same replay: three calls give three replayMoved and, later, one
    // replayEnded.
    replaying_ = true;
    emit replayMoved(ms);
}

void RunSession::endReplay()
{
    if (!replaying_)
        return;
    // Lowered before the signal, so a slot that calls endReplay again returns at once.
    replaying_ = false;
    emit replayEnded();
}

void RunSession::trackChosen()
{
    endReplay();
    shown_ = false;
    outdated_ = false;
    emit shownRunChanged();
}

void RunSession::listChanged()
{
    endReplay();
    // Only the first change is told: ten edits after a run give one signal, until a new run or a
    // track choice clears outdated_.
    if (shown_ && !outdated_) {
        outdated_ = true;
        emit shownRunChanged();
    }
}

const RunRecord *RunSession::shownRun() const
{
    if (!shown_)
        return nullptr;
    if (running())
        return &recorder_.current();
    // The pointer leads into the recorder, so it should be used at once and not kept across runs.
    return recorder_.last() ? &*recorder_.last() : nullptr;
}

std::optional<Pose> RunSession::recordedEndOf(int line) const
{
    const RunRecord *run = shownRun();
    // Gives nothing during a run, even a held one, and nothing for a demonstration.
    if (!run || running() || outdated_ || run->demonstration)
        return std::nullopt;
    for (const RunStep &step : run->steps) {
        // If several steps ran the same line, the first one's end is given.
        if (step.line == line)
            return step.end;
    }
    return std::nullopt;
}

Pose RunSession::truckPose() const
{
    return Pose{state_.PX, state_.PY, state_.CARDIR, state_.LOGLOADED};
}

void RunSession::onRunStarted()
{
    // A replay of the former run ends while the flags still describe that run; they are then set
    // before runStarted, so its slots find the new run on show.
    endReplay();
    shown_ = true;
    outdated_ = false;
    emit runStarted(recorder_.current());
}
