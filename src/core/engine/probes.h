#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>

/// The seven probe points of the truck's outline and what the mask says under them.
namespace probes {

using ProbeSet = std::array<QPoint, 7>;

/// The probe table as the 24 text lines of the hidden memo, "Truck 0.png|4,11|66,8|…".
const QStringList &memoLines();

/// The probes of a heading, looked up in memo lines the way the window does it: the last line
/// that contains "Truck " + heading + ".png", everything up to its first "|" dropped, then
/// "x,y" texts separated by "|". Offsets from the top-left corner of the truck picture.
ProbeSet lookup(const QStringList &memo, int cardir);

/// "Truck 45.png", or "Truckb 45.png" with a log on board.
QString truckFileName(int cardir, bool loaded);

/// What the mask shows at a probe point.
enum class Ground
{
    Outside,
    Wall,
    Barrier1,
    Barrier2,
    Goal,
    Log,
    Road
};

/// The exact colour code of the mask; anything else is road.
Ground groundAt(const QImage &mask, QPoint p);

enum class CrashKind
{
    None,
    Edge,
    Wall,
    Barrier1,
    Barrier2
};

/// The decision for one probe.
struct Verdict
{
    CrashKind crash = CrashKind::None;
    bool goal = false;
    bool demonstrationNotice = false; ///< show the one-time notice of a demonstration
};

/// `demonstration` is DRIVETHRU; `noticeShown` is CSHOWN; bp and bp2 the barrier phases.
Verdict decide(Ground g, bool demonstration, int bp, int bp2, bool noticeShown);

/// The notice shown once when a demonstration drives over a closed barrier.
QString demonstrationNotice();

} // namespace probes
