#pragma once

#include <QString>
#include <cstdint>

/// What makes each track look and feel like itself.
enum class Scene { Country, Village, Forest, Harbour, Sawmill, Logging, Farm, Mountain, Lakeside, Industrial };
enum class Surface { Asphalt, Gravel, Concrete };

struct Theme
{
    Scene scene = Scene::Country;
    Surface surface = Surface::Asphalt;
    int margin = 30;   ///< road beyond the truck's outline, pixels: the room a pupil has
    int border = 140;  ///< scenery beyond the route on the right and at the bottom
    std::uint32_t seed = 1;
};

/// The theme of track 1 to 10: from a wide country road to a tight industrial yard.
Theme themeOf(int track);
