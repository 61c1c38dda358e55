#pragma once

// src/core/state: the shared unit-level state (RESREC, RESARR, BANNR, PX ...) that every
// subsystem reads and writes, with the pupil's work on the ten tracks and the rules of its store
// (workspace.h). It includes nothing else of the project, so every core folder may use it.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

/// Result record of one track: tries, crashes and stars as stored.
struct RESREC
{
    std::int32_t TRIES = 0;
    std::int32_t CRASCHES = 0;
    std::int32_t STARS = 0;

    friend bool operator==(const RESREC &, const RESREC &) = default;
};

/// One run of the pupil's list on a track, as kept. Nothing of the run's frames is kept: it is
/// driven again from the list, the track and the speed when it is shown.
struct Attempt
{
    QDateTime at;     ///< local date and time the run started
    QStringList list; ///< the list as it was run
    int speed = 1;    ///< the speed it was run at
    QString outcome;  ///< how it ended, by runOutcomeName: "goal", "crash", "ended", ...
    int line = 0;     ///< the line it ended on, counted from 1; 0 for none
    QString hit;      ///< for a crash, by crashKindName: "wall", "edge", "barrier1", "barrier2"

    friend bool operator==(const Attempt &, const Attempt &) = default;
};

/// The attempts kept on one track, oldest first, and how many older ones were dropped.
struct TrackAttempts
{
    static constexpr int kept = 200;
    QList<Attempt> attempts;
    std::int32_t dropped = 0;

    bool isEmpty() const { return attempts.isEmpty() && dropped == 0; }

    friend bool operator==(const TrackAttempts &, const TrackAttempts &) = default;
};

/// The pupil's work on the track of a track file, known by the track's identity (a hash of its
/// pictures and rules: a changed track is another track).
struct OwnTrackWork
{
    QString id;      ///< the track's lasting id (trackfile::idOf): the work follows the track
    QString version; ///< the track's version (trackfile::version) the work was last kept on
    QString name;    ///< the track's name as last opened
    RESREC result;
    QStringList list;
    std::int32_t hintsOpened = 0; ///< how many of the track's hints the pupil has opened
    TrackAttempts attempts{};

    /// Whether there is anything to keep: a list, a try, a crash, a star, an opened hint or an
    /// attempt.
    bool holdsWork() const
    {
        return !list.isEmpty() || result != RESREC{} || hintsOpened != 0 || !attempts.isEmpty();
    }

    friend bool operator==(const OwnTrackWork &, const OwnTrackWork &) = default;
};

/// The pupil's work on the ten tracks and on tracks of track files: each track's stored
/// instruction list and results. The program file holds it, the window shows one track of it
/// in the editor.
struct Workspace
{
    static constexpr int trackCount = 10;
    std::array<QStringList, 11> lists; ///< indexed 1 to 10; entry 0 is unused
    std::array<RESREC, 11> RESARR{};   ///< likewise
    std::array<std::int32_t, 11> hintsOpened{}; ///< hints opened on each track; likewise
    std::array<TrackAttempts, 11> attempts{};   ///< each track's attempts; likewise
    QList<OwnTrackWork> own;           ///< the tracks of track files, in the order first opened
    QString courseId{};   ///< the course the pupil played last (its id), empty for none
    QString courseName{}; ///< that course's name, to tell the pupil which course file to open

    friend bool operator==(const Workspace &, const Workspace &) = default;
};

/// The unit-level variables of the main window's unit, under their own names. The window owns
/// them as one value and hands them to the core by reference; the headless stage owns its own.
/// Everything starts at 0, false or empty; FormCreate sets the rest.
/// Where the built-in tracks' barriers 1 and 2 start their round as a run starts
/// (barrier::placeInCycle, 0 to 51): phases 0 and 15, both rising. A track file's barrier
/// starts where the track says.
constexpr std::array<int, 2> builtInBarrierStarts{10, 25};

struct UnitState
{
    // Folders and file names.
    QString ADIR;
    QString BDIR;
    QString SKRIVDIR;
    QString BNR;
    QString FNR;

    // The current track.
    int BANNR = 0;
    int STARTDIR = 0;
    int XSTART = 0;
    int YSTART = 0;
    int GOLD = 0;
    bool GETLOG = false;
    bool GATE1 = false;
    bool GATE2 = false;
    /// Where barriers 1 and 2 start their round as a run starts (barrier::placeInCycle, 0 to
    /// 51), as the track says.
    std::array<int, 2> barrierStart = builtInBarrierStarts;
    int BOM1LEFT = 0;
    int BOM1TOP = 0;
    int BOM2LEFT = 0;
    int BOM2TOP = 0;

    // The truck and the run in progress.
    int PX = 0;
    int PY = 0;
    int CARDIR = 0;
    bool LOGLOADED = false;
    bool ABORT = false;
    bool FINISH = false;
    bool DRIVETHRU = false;
    bool CSHOWN = false;

    // Barriers.
    int BP = 0;
    int BP2 = 0;
    bool GATE1UP = false;
    bool GATE2UP = false;

    // The track view.
    bool DRAG = false;
    int ORIX = 0;
    int ORIY = 0;

    // Results and progress.
    std::int32_t TRIES = 0;
    std::int32_t CRASCHES = 0;
    std::int32_t STARS = 0;
    std::int32_t FTRI = 0;
    std::int32_t FCR = 0;
    Workspace work; ///< the stored lists and RESARR
    std::int32_t REACHED = 0;
    std::int32_t ALLSTARS = 0;
    bool ISVIS = false;

    // Flow of commands.
    bool LOADSTART = false;
    bool CHANGESAVED = false;
};
