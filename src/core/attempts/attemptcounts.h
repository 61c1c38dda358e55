#pragma once

#include "core/state/unitstate.h"

#include <optional>

/// What a teacher counts of a pupil's attempts on one track.
struct AttemptCounts
{
    int total = 0; ///< every attempt, the dropped ones too
    /// Attempts before the first that reached the goal; nothing when none did, or when older
    /// attempts were dropped (one of them may have been the first).
    std::optional<int> beforeGoal;
    /// Whole minutes from the first attempt to the first in the goal; nothing when none
    /// reached it, older ones were dropped, or a time is not known.
    std::optional<int> minutesToGoal;

    friend bool operator==(const AttemptCounts &, const AttemptCounts &) = default;
};

namespace attemptcounts {

AttemptCounts of(const TrackAttempts &track);

} // namespace attemptcounts
