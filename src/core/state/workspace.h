#pragma once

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
/// counters. A store and a load give the work back unchanged; a track outside 1 to 10 is none.
namespace workspace {

/// skrivlista: the editor's lines and the live counters of `track` into the store. The stored
/// stars only ever rise, and only in game mode.
void store(Workspace &work, int track, const LiveWork &live, bool gameMode);

/// laeslista: what the editor and the live counters get for `track`; nothing for no track.
std::optional<LiveWork> load(const Workspace &work, int track);

} // namespace workspace
