#pragma once

#include "grid.h"
#include "themes.h"

#include <QImage>

struct TrackPlan;

/// The ground of a track, pixel by pixel: the natural surface, then the road over it.
namespace ground {

/// The scene's own ground everywhere (meadow, lawn, forest floor, rock, yard gravel).
void paintTerrain(QImage &img, const TrackPlan &plan);

/// The road with its soft edge, its markings and a verge on the outside.
void paintRoad(QImage &img, const TrackPlan &plan);

} // namespace ground
