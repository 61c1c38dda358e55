#pragma once

// src/app/aids: what the window shows about a run besides the run itself. The aids read the
// run's record and the barriers' rhythm and draw; they never change a run, and they reach the
// window only through what it hands them.

#include "core/engine/runrecord.h"

#include <QColor>
#include <optional>

class QPainter;

/// The trail of a run on the track picture, in picture coordinates: each line's stretch, its
/// number in a small circle where it begins, a turn as a short arc with its degrees, a pause as
/// a small clock with its milliseconds, a load as a log; and a red ring where the run crashed.
namespace trailpainter {

struct Look
{
    bool faded = false;    ///< the list has changed since the run: the trail no longer matches
    int selectedLine = -1; ///< this line's stretch is highlighted
    /// During a run, where the truck stands now: the line in progress reaches up to it.
    std::optional<Pose> live;
};

/// The colour of the stretches.
QColor trailColour();
/// The colour of a highlighted stretch.
QColor selectedColour();
/// The colour of the crash ring.
QColor crashColour();

/// Draws the trail of `record` with `look`; the painter is in picture coordinates.
void paint(QPainter &painter, const RunRecord &record, const Look &look);
/// Draws the red ring where `record` crashed, if it did; it goes over the truck.
void paintCrash(QPainter &painter, const RunRecord &record);

/// The line (index in the list) whose trail passes nearest `point`, within `reach` pixels; -1
/// when none does.
int lineNear(const RunRecord &record, QPoint point, int reach = 8);

} // namespace trailpainter
