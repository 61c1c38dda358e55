#pragma once

#include "core/engine/probes.h"
#include "core/track/trackfile.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>

/// Where the truck stands and where its probes touch, by the rules the runner drives with: the
/// truck's picture is centred on the truck's centre, its top-left corner half the picture up and
/// to the left, and the seven probes are offsets from that corner. The editor and the aids ask
/// here, so what they show is what a run does.
namespace truckpose {

/// The top-left corner of the truck's picture of `truckSize` centred on `centre`.
QPoint origin(QPoint centre, QSize truckSize);
/// The truck's centre at the track's start (its picture's size by the start's heading).
QPoint centre(const TrackData &track);
/// The start point that puts the truck's centre at `centre` with `heading`.
QPoint startFor(QPoint centre, int heading);
/// The truck's picture at the track's start.
QRect pictureRect(const TrackData &track);
/// Where a draft of the mask starts: the middle of the truck at the start, clear of its
/// outline, so that a marking under its centre does not shut the fill in.
QRect draftStart(const TrackData &track);
/// The probes, in picture coordinates, of the truck centred on `centre` with a picture of
/// `truckSize`, in the order of `set`.
probes::ProbeSet placed(QPoint centre, QSize truckSize, const probes::ProbeSet &set);
/// Which of the placed probes stand on a wall or off the picture, one bit each (bit k for probe
/// k): where a run would crash.
unsigned onWall(const QImage &mask, QPoint centre, QSize truckSize, const probes::ProbeSet &set);
/// The probes of the truck at the start that stand on a wall or off the picture.
QList<QPoint> probesOnWall(const TrackData &track);
/// The truck's outline through its seven probes, its centre at `centre`, at `heading`: what
/// must all stand on the goal for a run to end there.
QPolygon outline(QPoint centre, int heading);

} // namespace truckpose
