#pragma once

#include "grid.h"
#include "route.h"
#include "themes.h"

#include <QPolygonF>
#include <QRect>
#include <QStringList>
#include <QTransform>
#include <optional>
#include <vector>

/// A barrier's band: the ground under its picture.
struct Band
{
    int barrier = 1; ///< 1 or 2
    QRect rect;
};

/// Where the log waits: the pile beside the road and the ground the truck loads from.
struct LogPlace
{
    Pose pose;       ///< where the truck stands at "Lasta"
    QPolygonF area;  ///< loading ground (red in the mask, where it is road)
    QPolygonF pile;  ///< the pile itself, beside the road
    QSizeF pileSize{118, 64}; ///< the pile's own rectangle, centred on the origin
    QTransform pileFrame; ///< maps the pile's own rectangle, logs along x, onto the track
};

/// The geometry of one track, worked out from its sample solution: everything the mask and the
/// picture are drawn from.
struct TrackPlan
{
    int number = 0;
    Theme theme;
    QSize size;
    Route route;
    Bits swept;        ///< every pixel the truck's outline covers along the route
    Bits road;         ///< open ground: everything that is not wall
    Field edge;        ///< smooth signed distance to the road's edge, negative on the road
    Field toRoad;      ///< distance to the nearest road pixel (0 on the road)
    QPolygonF goal;    ///< finish area
    std::optional<LogPlace> log;
    std::vector<Band> bands;
    std::vector<QRect> gateWalls; ///< the fences at the ends of each band
    QStringList warnings;         ///< what does not fit, for the generator to report
};

/// Traces the track's sample solution and lays the road around it.
TrackPlan planTrack(int track);
