#pragma once

#include "buildings.h"
#include "scenecontext.h"

#include <QPointF>

/// Pieces several scenes are made of.
namespace sceneparts {

/// Small flowers sprinkled over meadow, thick in some places and missing in others.
void flowers(SceneContext &ctx, double clearance, double amount);

/// Trees over the land where `wanted` says so, about `spacing` apart; `kind` draws one.
void woods(SceneContext &ctx, double spacing, double rMin, double rMax, double clearance,
           const std::function<bool(QPointF)> &wanted,
           const std::function<void(QPointF, double)> &kind);

/// A house with a garden lawn, turned to face the road, a bit back from it; false when there
/// is no room at p.
bool homestead(SceneContext &ctx, QPointF p, QSizeF size, QColor roof, bool garden, double setback);

/// Leafy trees mixed with birches, the trees of open country.
void broadleaf(SceneContext &ctx, QPointF c, double r);
/// Spruces mixed with pines, the trees of the northern forest.
void conifer(SceneContext &ctx, QPointF c, double r);

} // namespace sceneparts
