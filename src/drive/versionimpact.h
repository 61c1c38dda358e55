#pragma once

#include "core/track/trackfile.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

/// What saving a new version of a track does to the class: the pupils' program files beside the
/// track file that keep work on an earlier version of it, their stored lists driven on the new
/// version. Told to the teacher before the save.
namespace versionimpact {

/// At most this many program files of the folder are read (the first by name).
constexpr int maxFiles = 500;

struct Failing
{
    QString pupil;    ///< the file's owner, or its name when it has none
    QString sentence; ///< how the run on the new version ends: "Rad 3: bom 1 var stängd."
};

struct Impact
{
    int pupils = 0;          ///< files with a list on an earlier version
    int passing = 0;         ///< of which the lists reach the goal on the new version
    QList<Failing> failing;  ///< the others, in the order of the files
    bool cancelled = false;  ///< the check was stopped before every file was read
};

/// Checks the ".kvl" files of `folder` for work on `track` (by its id) kept on another version
/// than the track's own, and drives each such list on `track`. `dataDir`: the pictures. The
/// drives run on every core. `progress` is told (files done, files) from the calling thread and
/// may answer false to stop.
Impact check(const QString &folder, const TrackData &track, const QString &dataDir,
             const std::function<bool(int done, int total)> &progress = {});

/// The question for the teacher, in numbers; nothing when no pupil has work on an earlier
/// version.
std::optional<QString> question(const Impact &impact);

} // namespace versionimpact
