#pragma once

#include "core/state/trackslot.h"
#include "core/state/unitstate.h"

#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

/// What the editor and the live counters hold for the current track.
struct LiveWork
{
    QStringList lines;
    std::int32_t TRIES = 0;
    std::int32_t CRASCHES = 0;
    std::int32_t STARS = 0;

    friend bool operator==(const LiveWork &, const LiveWork &) = default;
};

/// The store's rules: how a track's work moves between the store and the editor with its
/// counters. A store and a load give the work back unchanged.
///
/// A track is named by its slot (trackslot.h): a built-in track, or a track file's track in the
/// order of Workspace::own.
namespace workspace {

static_assert(TrackSlot::builtInCount == Workspace::trackCount);

/// Whether `track` names a track of `work`.
bool isSlot(const Workspace &work, TrackSlot track);

/// What the pupil is told when her work on a track was kept on another version of it.
QString trackChangedText();

/// A track file's slot as the track is opened.
struct OwnSlot
{
    TrackSlot slot;
    /// The work there was kept on another version of the track: the pupil is told so.
    bool trackChanged = false;
};

/// The slot of the track file's track `id`, made (empty) when the track was not worked on before,
/// whatever version its work was kept on. The work is from now on on `version` (the pupil is told
/// of a change once), and its stored name is set to `name`.
OwnSlot slotMadeFor(Workspace &work, const QString &id, const QString &version,
                    const QString &name);
/// The work on the track in own slot `track`, or nothing.
const OwnTrackWork *own(const Workspace &work, TrackSlot track);
OwnTrackWork *own(Workspace &work, TrackSlot track);

/// skrivlista: the editor's lines and the live counters of `track` into the store. The stored
/// stars only ever rise, and only in game mode.
void store(Workspace &work, TrackSlot track, const LiveWork &live, bool gameMode);

/// laeslista: what the editor and the live counters get for `track`; nothing for no track.
std::optional<LiveWork> load(const Workspace &work, TrackSlot track);

/// The stars stored for `track`; 0 for no track.
std::int32_t storedStars(const Workspace &work, TrackSlot track);

/// The work as a file keeps it: the places of track files that hold nothing are left out.
Workspace kept(Workspace work);

} // namespace workspace
