#pragma once

#include "core/engine/probes.h"
#include "core/engine/runrecord.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

/// "Var är lastbilen?": where the truck stands, told in words, for a pupil who cannot see the
/// track and for every pupil who wants to check a guess. It only reads the mask and the pose.
///
/// The free distances are measured with the truck's own outline, its seven probes, as the
/// runner tests them; only walls and the edge of the picture stop it (the barriers open and
/// close, so they are not counted):
/// - ahead and behind: the largest value V for which "Kör framåt(V)" / "Backa(V)" from here
///   moves, step by step by the motion rules of a move, without any probe standing on a wall or
///   off the picture at any step. One more pixel would crash.
/// - left and right: how far the truck's outline, keeping its heading, could slide straight
///   sideways (at 90° to the heading, pixel by pixel along that line) before a probe stands on
///   a wall or off the picture. The truck cannot move sideways; the number says how much room
///   there is beside it, not what a turn and a move would give (a turn on the spot may touch a
///   wall on its own).
/// A truck that already stands against a wall (where a crash left it) has no room on the side
/// that touches it (the side its probes on the wall lie on: front, rear, left or right); the
/// other directions are measured without those probes, which is the room around the rest of
/// it (any move from there would crash at once, and a run starts from the start anyway).
namespace whereabouts {

/// Something of the track relative to the truck: the nearest pixel of its colour on the mask.
struct Place
{
    QPoint nearest;
    int distance = 0; ///< from the truck's centre, in pixels, rounded
    /// The direction from the truck's centre, relative to its heading, in degrees from −180 to
    /// 180: positive to the left (counter-clockwise on the screen), 0 straight ahead.
    int bearing = 0;
    bool underTruck = false; ///< a probe of the truck stands on it
    bool wholeTruck = false; ///< all seven probes stand on it
};

/// The sides of the truck that stand against a wall.
struct Sides
{
    bool front = false;
    bool rear = false;
    bool left = false;
    bool right = false;
    bool any() const { return front || rear || left || right; }
};

struct Report
{
    Pose pose;
    qint32 ahead = 0;
    qint32 behind = 0;
    qint32 left = 0;
    qint32 right = 0;
    std::optional<Place> goal; ///< none on a mask without goal
    std::optional<Place> log;  ///< only on tracks that need a log, and not once it is loaded
    bool needsLog = false;
    Sides against; ///< where probes stand on a wall or off the picture already
};

/// The size of the truck picture of a heading: the 128 × 84 truck turned, as the pictures are
/// drawn.
QSize pictureSize(int heading);

/// The truck at `pose`, with the picture of `truckSize` (the picture of pose.heading; the
/// probes are offsets from its top-left corner, which lies at the centre less half the size).
Report measure(const QImage &mask, const Pose &pose, QSize truckSize,
               const probes::ProbeSet &probes, bool needsLog);

/// The largest "Kör framåt" (forward) or "Backa" value that touches no wall (see above).
qint32 freeMove(const QImage &mask, const Pose &pose, QSize truckSize,
                const probes::ProbeSet &probes, bool forward);
/// How far the outline could slide sideways, to the left or to the right (see above).
qint32 freeSlide(const QImage &mask, const Pose &pose, QSize truckSize,
                 const probes::ProbeSet &probes, bool left);

/// The heading in words as the screen shows it: "uppåt", "snett nedåt åt höger" …; a heading
/// between two of the eight words is "ungefär" the nearer one.
QString headingWords(int heading);
/// A bearing relative to the truck in words: "rakt framåt", "snett framåt till vänster",
/// "till höger", "snett bakåt till höger", "rakt bakåt" …
QString bearingWords(int bearing);

/// The report in Swedish sentences, e.g. "Lastbilen pekar uppåt (90°). Fritt framåt 340 px,
/// bakåt 120 px, till vänster 60 px, till höger 45 px. Målet ligger snett framåt till höger,
/// 820 px bort."
QString sentence(const Report &report);

/// Without a track there is nothing to measure.
QString noTrack(); ///< "Ingen bana är vald. Välj en bana i menyn Arkiv, Välj övning."

} // namespace whereabouts
