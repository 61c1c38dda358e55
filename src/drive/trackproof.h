#pragma once

#include "core/engine/runrecord.h"
#include "core/track/trackfile.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

/// The proof of a track by driving: its sample runs with the same engine and at the same speed
/// as kurvlek-drive, and a track is proved when the sample reaches the goal with all it needs.
/// Besides, how close the run came to failing: the narrowest gap between the truck and a wall,
/// and the narrowest margin at an open barrier: how much earlier or later the truck could have
/// come and still passed.
namespace trackproof {

/// Below these the track editor warns: a pupil's run would hardly fit.
constexpr int gapWarning = 3;            ///< pixels
constexpr qint64 marginWarningMs = 1000; ///< milliseconds

/// The narrowest gap of a run: free pixels between a probe of the truck and the nearest wall
/// pixel or the picture's edge, at the placement where it was least.
struct Gap
{
    int pixels = 0;
    int line = 0; ///< index in the sample
    QPoint probe; ///< where that probe stood

    friend bool operator==(const Gap &, const Gap &) = default;
};

/// The margin at a barrier: how much earlier the truck could have reached its ground (from its
/// opening until the first touch) or how much later (from the last touch until it closed) and
/// still passed, whichever is less. Shifting the truck's time there by more crashes it.
struct Margin
{
    qint64 ms = 0;
    int barrier = 0;      ///< 1 or 2
    int line = 0;         ///< index in the sample: where the truck was at the side's touch
    bool earlier = false; ///< the side that is narrower: arriving earlier, else later

    friend bool operator==(const Margin &, const Margin &) = default;
};

struct Proof
{
    bool passed = false;
    /// How the run ended, in the run's own sentence (runstory::endText); empty when it passed.
    QString sentence;
    RunRecord record;
    std::optional<Gap> narrowest;  ///< none when the truck never stood on the track
    std::optional<Margin> closest; ///< none when it passed no barrier
};

/// Drives the track's sample. The text of the error when the track cannot be opened (a truck
/// picture missing from `dataDir`, which ends in "/").
std::variant<Proof, QString> prove(const TrackData &track, const QString &dataDir);

/// The free pixels between `p` and the nearest wall pixel or the picture's edge, straight across:
/// 0 next to a wall, diagonally too. Searching stops at `atMost`, which it then gives.
int gapAt(const QImage &mask, QPoint p, int atMost);

/// The narrowest margin by which the run passed an open barrier (see Margin), over both sides of
/// every barrier met; none when it touched no barrier's ground while the barrier was open all
/// the time. A barrier open since the run's start has no earlier side.
std::optional<Margin> closestMargin(const RunRecord &record);

/// The report for the editor: "Minsta avstånd till en vägg: 12 px (rad 3). …".
QString summary(const Proof &proof);
/// The warnings for a gap under gapWarning and a margin under marginWarningMs.
QStringList warnings(const Proof &proof);

} // namespace trackproof
