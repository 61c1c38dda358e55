#pragma once

// src/core/engine: motion, probes, the runner and its stage interface, the clocks, and opening a
// track's state. Uses src/core/state, track and program; the window and the headless drive
// each provide a RunStage.

#include "core/engine/clock.h"
#include "core/engine/motion.h"
#include "core/engine/probes.h"
#include "core/engine/runlistener.h"
#include "core/engine/runoutcome.h"
#include "core/state/unitstate.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <optional>
#include <set>
#include <vector>

/// Everything of a run that belongs to its surroundings: the window, or the headless drive.
/// The runner reaches its surroundings only through this interface.
class RunStage
{
public:
    virtual ~RunStage() = default;

    /// The instruction list (ListBox1) and its selection.
    virtual int lineCount() const = 0;
    virtual QString line(int index) const = 0;
    virtual void selectLine(int index) = 0;

    /// Loads the truck picture for CARDIR and LOGLOADED; the error text when it cannot be read.
    virtual std::optional<QString> loadTruck(const QString &fileName) = 0;
    /// Size of the truck picture now loaded.
    virtual QSize truckSize() const = 0;
    /// Places the track picture, the barriers and the truck for a truck centre (follow rule).
    virtual void placeView(int x, int y) = 0;
    /// The collision mask of the open track.
    virtual const QImage &mask() const = 0;
    /// The probe table as text lines.
    virtual const QStringList &probeMemo() const = 0;

    /// Waits MS milliseconds at speed 1 (scaled by the speed setting) while events go on.
    virtual void DELAY(int MS) = 0;
    /// A modal message box with an OK button.
    virtual void message(const QString &text) = 0;

    /// The crash picture: `size` × `size`, centred on a probe given from the truck picture's
    /// top-left corner.
    virtual void showCrash(int size, QPoint probe) = 0;
    virtual void hideCrash() = 0;

    /// Barrier timers: 1 or 2. Starting restarts, so the first tick is one interval away.
    virtual void startBarrierTimer(int which) = 0;
    virtual void stopBarrierTimer(int which) = 0;

    /// The run has begun (the refresh can hold back what the run stands on).
    virtual void started() {}
    virtual void hideCongratulations() {}
    /// The run ended in the goal outside a demonstration.
    virtual void finished() {}
    /// The run ended in the goal during a demonstration (DRIVETHRU is already false).
    virtual void endDemonstration() {}
    /// A demonstration ended anywhere but in the goal: stopped, crashed, or its lines ran out
    /// (DRIVETHRU is still true; the stage decides what that ends).
    virtual void demonstrationEndedElsewhere() {}
    /// The refresh of enabled states.
    virtual void refresh() {}
    /// A line has ended and line `next` is about to begin (never after a stop or the last
    /// line): the stage may hold the run here. Logical time must not move while it holds.
    virtual void betweenLines(int next) { (void)next; }

    /// For the record of a run: the open track (0 for none) and the speed setting.
    virtual int trackNumber() const { return 0; }
    virtual int speed() const { return 1; }
};

/// Where and how a run crashed.
struct CrashInfo
{
    int x = 0; ///< probe point in picture coordinates
    int y = 0;
    int probe = 0; ///< 1 to 7
    probes::CrashKind kind = probes::CrashKind::None;
};

/// Drives the instruction list over the track: moves, turns, pauses, loads, the collision test
/// and the end of a run. Works on the shared unit state; everything else goes through the stage.
class Runner
{
public:
    Runner(UnitState &state, RunStage &stage, Clock &clock);

    /// The whole run, from the start at the track's start point to the end of the lines. The
    /// clock is held in a run meanwhile, so logical time moves only by the run's events.
    void run();

    /// Places the truck at x,y and tests its probes (unless the run is already stopped).
    void carpos(int XP, int YP);
    /// Places the view for x,y without testing anything.
    void placeOnly(int XP, int YP);
    /// Loads the truck picture for CARDIR and LOGLOADED; on failure shows why and stops the run.
    bool setbil();
    /// Puts the truck back at the start with the start heading (run start, demonstration reset).
    void putAtStart();
    /// Ends the run in progress without a crash, like a refused load; `why` is how the line in
    /// progress ended (the user's "Stoppa", or the drive's bound of time).
    void stop(LineEnd why = LineEnd::Stopped);

    /// Every listener hears of every run from then on, in the order added. Not owned.
    void addListener(RunListener *listener);
    void removeListener(RunListener *listener);

    bool running() const { return running_; }

    /// What the last run did, for the headless drive and tests.
    struct Stats
    {
        qint64 frames = 0; ///< placements tested
        std::optional<CrashInfo> crash;
        bool stopped = false; ///< refused load, unreadable line or picture, or stopped by the user
        bool tooLong = false; ///< stopped at the drive's bound of logical time
        std::set<probes::Ground> touched; ///< grounds under the probes during the run
        QStringList messages;
    };
    const Stats &stats() const { return stats_; }

    /// How the last run ended.
    static RunOutcome outcome(const UnitState &s, const Stats &stats);

    static QString notCloseEnough() { return QStringLiteral("Du är inte tillräckligt nära!"); }
    static QString noLoadingHere() { return QStringLiteral("Du ska inte lasta på denna nivå!"); }
    static QString unreadableLine(const QString &line);

private:
    void move(qint32 value, bool forward);
    void turn(qint32 value, bool right);
    void load();
    void crash(int probe, QPoint offset, QPoint point, probes::CrashKind kind);
    /// The moments of the line in progress at which the truck stood, or after a crash at this
    /// moment would have stood, on barrier `which`'s ground: the touches so far, then the rest
    /// of a move in progress until the truck leaves that ground or meets a wall.
    QList<qint64> crossingOf(int which) const;
    void say(const QString &text);
    void halt(LineEnd why);
    /// Logical milliseconds since the run started.
    qint64 sinceStart() const;
    Pose pose() const;
    /// An event of `kind` at this moment of the run.
    RunEvent event(RunEvent::Kind kind) const;
    void tell(const RunEvent &event);
    template <typename Call> void notify(const Call &call)
    {
        for (RunListener *l : listeners_)
            call(*l);
    }

    UnitState &s_;
    RunStage &stage_;
    Clock &clock_;
    QPoint truckOrigin_; ///< top-left corner of the truck picture at its last placement
    bool running_ = false;
    Stats stats_;
    std::vector<RunListener *> listeners_;
    qint64 runStart_ = 0;
    /// How the line in progress ended, once something has ended it.
    std::optional<LineEnd> haltedBy_;
    /// Times at which the line in progress touched barrier 1's and barrier 2's ground.
    std::array<QList<qint64>, 2> lineTouches_;
    /// The move in progress and the step it has come to, for what lies ahead of a crash.
    struct MoveInProgress
    {
        const motion::Move *move = nullptr;
        qint64 step = 0;
    };
    std::optional<MoveInProgress> moving_;
    /// The probes on the goal at the last placement tested.
    int goalProbes_ = 0;
};
