#pragma once

struct SceneContext;

/// Lays out the scene of a track: fields, water, yards on the ground and everything that
/// stands on it, each scene in its own way.
void composeScene(SceneContext &ctx);

/// The scenes, one per kind of place.
namespace scenes {
void country(SceneContext &ctx);
void village(SceneContext &ctx);
void forest(SceneContext &ctx);
void harbour(SceneContext &ctx);
void sawmill(SceneContext &ctx);
void logging(SceneContext &ctx);
void farm(SceneContext &ctx);
void mountain(SceneContext &ctx);
void lakeside(SceneContext &ctx);
void industrial(SceneContext &ctx);
} // namespace scenes
