#include "scenes.h"

#include "trackplan.h"
#include "trees.h"

SceneLayers sceneLayers(const TrackPlan &)
{
    return {};
}

void paintSceneGround(QImage &, const TrackPlan &, const SceneLayers &) {}

namespace {

// Scatters candidates over the whole picture and keeps those that find room.
template<typename Fn>
void scatter(const TrackPlan &plan, Random &rnd, double spacing, Fn tryAt)
{
    const int n = static_cast<int>(plan.size.width() * plan.size.height() / (spacing * spacing));
    for (int k = 0; k < n; ++k)
        tryAt(QPointF(rnd.range(-10, plan.size.width() + 10), rnd.range(-10, plan.size.height() + 10)));
}

} // namespace

void populateScene(Scenery &s, Placer &placer, const TrackPlan &plan, const SceneLayers &, Random &rnd)
{
    scatter(plan, rnd, 26, [&](QPointF c) {
        const double r = rnd.range(12, 24);
        if (!placer.take(c, r * 0.8, 4))
            return;
        switch (plan.theme.scene) {
        case Scene::Forest:
        case Scene::Logging:
        case Scene::Mountain:
            rnd.chance(0.7) ? trees::spruce(s, c, r, rnd) : trees::pine(s, c, r, rnd);
            break;
        default:
            rnd.chance(0.75) ? trees::leafy(s, c, r, rnd) : trees::birch(s, c, r * 0.8, rnd);
        }
    });
}
