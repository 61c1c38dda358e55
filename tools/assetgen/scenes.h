#pragma once

#include "grid.h"
#include "random.h"
#include "scenery.h"

#include <QImage>

struct TrackPlan;

/// Large ground features a scene lays out before anything stands on it.
struct SceneLayers
{
    Field height; ///< uneven ground to shade; empty on flat scenes
    Bits water;   ///< lakes and sea
};

SceneLayers sceneLayers(const TrackPlan &plan);

/// Ground features painted before the road: water, fields, yards.
void paintSceneGround(QImage &img, const TrackPlan &plan, const SceneLayers &layers);

/// Everything that stands on the scene's ground.
void populateScene(Scenery &s, Placer &placer, const TrackPlan &plan, const SceneLayers &layers, Random &rnd);
