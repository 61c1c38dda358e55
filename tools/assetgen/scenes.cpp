/*
 * Chooses the one layout function that matches the theme's scene and runs it on the shared
 * context.
 */
#include "scenes.h"

#include "scenecontext.h"
#include "trackplan.h"

void composeScene(SceneContext &ctx)
{
    // There is no default, so a new Scene value needs its own case here; without one the function
    // returns with nothing laid out.
    switch (ctx.plan.theme.scene) {
    case Scene::Country:
        return scenes::country(ctx);
    case Scene::Village:
        return scenes::village(ctx);
    case Scene::Forest:
        return scenes::forest(ctx);
    case Scene::Harbour:
        return scenes::harbour(ctx);
    case Scene::Sawmill:
        return scenes::sawmill(ctx);
    case Scene::Logging:
        return scenes::logging(ctx);
    case Scene::Farm:
        return scenes::farm(ctx);
    case Scene::Mountain:
        return scenes::mountain(ctx);
    case Scene::Lakeside:
        return scenes::lakeside(ctx);
    case Scene::Industrial:
        return scenes::industrial(ctx);
    }
}
