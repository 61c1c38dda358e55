#pragma once

#include "core/engine/runrecord.h"

#include <QPoint>
#include <QStringList>
#include <functional>
#include <optional>

/// Measuring from the truck: the instruction lines that drive it from where it stands to a point
/// of the track, as the ruler on the track view shows them.
namespace ruler {

/// The truck's outline about its centre: the 128 × 84 truck picture turned to the heading.
constexpr int truckHalfLength = 64;
constexpr int truckHalfWidth = 42;

/// The largest distance the lines carry: the largest value the editor's distance field takes.
constexpr qint32 longestMove = 20000;

/// What the ruler measured towards a point.
struct Measure
{
    /// The turn in degrees, a multiple of 15 from −180 to 180: positive turns left
    /// (counter-clockwise on the screen, "Sväng vänster"), negative right ("Sväng höger").
    int turn = 0;
    qint32 distance = 0;   ///< the value of the move, in pixels; 0 for no move
    bool backward = false; ///< the move is "Backa"
    Pose end;              ///< where the lines leave the truck, by the motion rules
    /// The lines as the list writes them: the turn (none for 0), then the move (none for 0).
    /// Empty for a point on the truck.
    QStringList lines;
};

/// Whether `point` (track-picture pixels) lies on the truck standing at `pose`, inside the
/// outline of its picture.
bool onTruck(const Pose &pose, QPoint point);

/// The lines that drive the truck from `from` to `point`, in track-picture pixels.
///
/// The turn is the direction of the point relative to the heading, rounded to the 15-degree
/// steps the truck turns in; a point straight behind gives a left turn of 180. When
/// `backwardAllowed` (the pupil holds Shift) and the point lies behind the truck, the truck
/// turns its rear towards the point and backs instead. The distance is the value whose move,
/// stepped pixel by pixel as a run steps it, ends closest to the point (the smallest such value
/// on a tie), at most `longestMove`.
///
/// A point on the truck gives no lines. A point off the track picture is measured like any
/// other: the ruler knows no picture, and the lines drive where its line points.
Measure measure(const Pose &from, QPoint point, bool backwardAllowed);

/// Where the truck stands after a line, when something knows it; nothing when it does not.
using LineEnd = std::function<std::optional<Pose>(int line)>;

/// Where the ruler measures from: where line `line` leaves the truck, as the last run's record
/// has it (`recorded`, which may be empty) or else as a drive of the lines up to it has it
/// (`driven`, asked only when the record does not know). With no line (-1), or where neither
/// knows, the truck as it stands (`standing`).
Pose origin(const Pose &standing, int line, const LineEnd &recorded, const LineEnd &driven);

} // namespace ruler
