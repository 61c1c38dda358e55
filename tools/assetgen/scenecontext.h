#pragma once

#include "grid.h"
#include "random.h"
#include "scenery.h"

#include <QImage>
#include <functional>

struct TrackPlan;

/// What a scene composes with: the picture (ground painted, road not yet), the things that will
/// stand on it, and a record of what each pixel of land is used for.
struct SceneContext
{
    enum Use : std::uint8_t { Free = 0, Field, Garden, Yard, Water, Rock };

    QImage &img;
    const TrackPlan &plan;
    Scenery &scenery;
    Placer &placer;
    Random &rnd;
    Grid<std::uint8_t> use;
    Bits dry; ///< land that must stay land: the log pile and its surroundings


    SceneContext(QImage &img, const TrackPlan &plan, Scenery &scenery, Placer &placer, Random &rnd);

    /// Whether water may lie at x, y.
    bool mayFlood(int x, int y) const { return !dry.at(x, y); }

    /// Distance from x,y to the road; large beyond the picture.
    double toRoad(QPointF p) const;
    /// The direction away from the road at p (unit length).
    QPointF awayFromRoad(QPointF p) const;

    /// Random points over the picture, about one per spacing × spacing pixels.
    void scatter(double spacing, const std::function<void(QPointF)> &tryAt);

    /// Changes every pixel (x, y) of land, leaving the road's surroundings (closer than
    /// `clearance`) alone; `paint` returns the new colour or nothing.
    void paintLand(double clearance, const std::function<bool(int x, int y, QRgb &c)> &paint, Use mark);
};
