#pragma once

#include "core/attempts/attemptcounts.h"
#include "core/engine/probes.h"
#include "core/engine/runoutcome.h"
#include "core/files/programfile.h"
#include "drive/driveresult.h"
#include "drive/headlessstage.h"
#include "drive/trackshelf.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

/// What a teacher's check finds in one pupil's program file: what it stores for each track and
/// how each stored list really drives, from a fresh choice of the track, as `kurvlek-drive
/// --file` drives it. A file that cannot be read is one result of its own, with the reason.
///
/// Only the row of the class table: the stored lists themselves are dropped once they are
/// driven, so a class of large files takes no more memory than one file at a time. Whoever
/// shows a list reads the file again (`path`).
struct FileCheck
{
    /// One track of the file.
    struct Track
    {
        qint32 storedStars = 0;
        qint32 storedTries = 0;
        qint32 storedCrashes = 0;
        qint32 hintsOpened = 0; ///< rungs of the track's ladder of hints the pupil opened
        int lines = 0; ///< how many instruction lines are stored
        /// How the stored list drives. Nothing for a track without lines, which is not driven,
        /// nor for a list a cancelled check left undriven.
        std::optional<RunOutcome> outcome;
        probes::CrashKind crash = probes::CrashKind::None;
        /// The line the run ended on, from 1, when a crash, a stop or the bound of time ended
        /// it; 0 otherwise.
        int line = 0;
        /// The work on a track file whose track was not found: its list is not driven.
        bool noTrack = false;
        /// The work on a track file was kept on another version of its track: the list is
        /// driven on the version found.
        bool trackChanged = false;
        /// The pupil's attempts on the track, as a teacher counts them.
        AttemptCounts attempts;

        /// Lines are stored for the track (the class table says "empty" when none are).
        bool hasList() const { return lines > 0; }
        /// The stored list ends in the goal (with a log where the track needs one).
        bool reachesGoal() const { return outcome == RunOutcome::Goal; }
        /// A list that does not reach the goal, or stars stored without any list.
        bool failing() const;

        friend bool operator==(const Track &, const Track &) = default;
    };

    /// The work on the track of a track file, found by its identity (TrackShelf).
    struct OwnTrack
    {
        QString identity;
        /// The track file's name for the track; the name stored with the work when no track
        /// file holds it.
        QString name;
        Track track;

        friend bool operator==(const OwnTrack &, const OwnTrack &) = default;
    };

    /// As the check was given it; a name that is no UTF-8 holds its bytes (nativename), so
    /// that the file can be read again.
    QString path;
    QString fileName;             ///< without its folder, as shown (nativename::shown)
    QString owner;                ///< line 1, even of a damaged file when it can be read
    std::array<Track, 10> tracks; ///< track n at index n - 1
    std::vector<OwnTrack> own;    ///< in the order the file keeps them
    /// Track files of the folder where this file's work was looked for that hold the same track
    /// as another and were left out, each as a sentence (TrackShelf::leftOut).
    QStringList leftOutTracks;
    /// Why the file cannot be read; the line (from 1; 0 for the file as a whole).
    std::optional<QString> error;
    int errorLine = 0;

    /// The stars stored for every track, the track files' tracks included.
    int totalStars() const;

    friend bool operator==(const FileCheck &, const FileCheck &) = default;
};

namespace filecheck {

/// A new shelf of the track files of `options.trackFolder` (or each program file's folder) that
/// carries the own tracks of `options.course`, when there is one.
std::shared_ptr<TrackShelf> shelfFor(const HeadlessStage::Options &options);

/// What the check says of a track file left out for another that holds the same track.
QString leftOutText(const TrackShelf::LeftOut &leftOut);
/// The sentences of every file's leftOutTracks, each once, in the order first found.
QStringList leftOutTexts(const std::vector<FileCheck> &files);

/// Reads the file at `path` with the program file reader and drives the stored list of every
/// track, then of the work on each track file, on its track as `options.trackFiles` finds it
/// (a shelf of its own for the file when there is none). `cancelled`, when given, is looked at
/// between tracks: once it is true the rest is left undriven. `driven`, when given, is handed
/// each stored list's drive as it is done, by the track's slot (1 to 10, then
/// TrackSlot::own slots for the work on track files, in the file's order; a track file
/// not found gives a result with DriveResult::trackMissing): the printed class report draws its
/// pages from them.
using Driven = std::function<void(const programfile::Content &, int slot, const DriveResult &)>;
FileCheck check(const QString &path, const HeadlessStage::Options &options,
                const std::function<bool()> &cancelled = {}, const Driven &driven = {});

} // namespace filecheck
