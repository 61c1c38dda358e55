#pragma once

#include "grid.h"
#include "random.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

struct TrackPlan;

/// The things standing on a track (trees, houses, piles...), painted in layers after their
/// soft shadows have darkened the ground beneath them.
class Scenery
{
public:
    using Draw = std::function<void(QPainter &)>;

    enum Layer { Flat = 0, Low = 1, Building = 2, Tree = 3, Top = 4 };

    /// `shadow` draws the silhouette of the shadow (any opaque colour); it may be empty.
    void add(Layer layer, Draw shadow, Draw paint);

    /// Shadows first, blurred, then every item layer by layer, in the order they were added.
    void paint(QImage &img, double shadowStrength = 0.42) const;

private:
    struct Item
    {
        Layer layer;
        Draw shadow;
        Draw paint;
    };
    std::vector<Item> items_;
};

/// Finds room for things: away from the road by a given clearance and off each other.
class Placer
{
public:
    explicit Placer(const TrackPlan &plan);

    /// Whether a disc of radius r at c keeps `clearance` from the road, stays on the picture and
    /// meets nothing placed so far; when it does, the disc is taken.
    bool take(QPointF c, double r, double clearance);
    /// The same for a rectangle turned by `angle` degrees about its centre.
    bool takeRect(QPointF c, QSizeF size, double angle, double clearance);
    /// Marks a polygon as taken without testing it.
    void block(const QPolygonF &polygon, double grow = 0);
    bool isFree(QPointF c, double r) const;

    const TrackPlan &plan() const { return plan_; }

private:
    const TrackPlan &plan_;
    Bits taken_;
};
