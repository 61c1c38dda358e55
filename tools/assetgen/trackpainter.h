#pragma once

#include <QImage>

struct TrackPlan;

/// Paints the picture of a planned track: ground, road, scenery.
QImage paintTrack(const TrackPlan &plan);
