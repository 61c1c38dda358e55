#pragma once

#include "core/engine/runrecord.h"

#include <QList>
#include <QtGlobal>
#include <optional>

/// The barriers' rhythm as stretches of time, for drawing it along a time axis and for telling
/// when a closed barrier opened. Times are logical milliseconds from the run's start; the phase
/// is the one of barrier::phaseAt, so it changes only at a tick (250 ms, 500 ms …) and a tick
/// due at exactly t has come.
namespace barrierspans {

/// A stretch of time [from, to) in which a barrier stays open or stays closed.
struct Span
{
    qint64 from = 0;
    qint64 to = 0;
    bool open = false;

    friend bool operator==(const Span &, const Span &) = default;
};

/// The open and closed stretches of barrier 1 or 2 over [fromMs, toMs), in time order, each
/// ending where the next begins, no two neighbours alike. The first begins at fromMs and the
/// last ends at toMs; empty when toMs <= fromMs. Before the start (a negative time) the barrier
/// stands as it starts. Costs one step a tick of the window, however far into a run it lies.
/// Throws std::out_of_range for any other barrier. The barrier starts its round at
/// `startPlace` (barrier::placeInCycle) when given, else where the built-in barrier `which` does.
QList<Span> spans(int which, qint64 fromMs, qint64 toMs, std::optional<int> startPlace = {});

/// When barrier 1 or 2, closed at `t`, opens next: the tick at which it turns open (always
/// after t). Nothing when it is open at `t`. A barrier that stopped at a crash is not taken
/// into account: this is when it would have opened.
std::optional<qint64> nextOpening(int which, qint64 t, std::optional<int> startPlace = {});

/// The shortest wait added before a stretch of driving, in whole tenths of a second (100 ms at
/// least), after which barrier 1 or 2 is open at every moment `touches` (milliseconds from the
/// run's start) moved by it: the wait that lets the truck pass where it crashed. Looks two
/// rounds of the rhythm ahead; nothing when `touches` is empty or no such wait lies within.
std::optional<qint64> waitToPass(int which, const QList<qint64> &touches,
                                 std::optional<int> startPlace = {});

/// Where the truck touched a barrier's ground during a run, from the first touch to the last,
/// and whether the barrier was open meanwhile.
struct GroundBar
{
    int barrier = 0; ///< 1 or 2
    qint64 from = 0;
    qint64 to = 0;
    /// [from, to] split where the barrier's phase turned open or closed. When the barrier was
    /// in another state at the very moment `to` than just before (or from == to), a last part
    /// of no length at `to` holds that state, so a closing met at the last touch still shows.
    QList<Span> parts;

    friend bool operator==(const GroundBar &, const GroundBar &) = default;
};

/// One bar for each barrier-ground event of the record, in the record's order.
QList<GroundBar> groundBars(const RunRecord &record);

} // namespace barrierspans
