/*
 * Looks up a track's theme in a fixed table whose rows must stay in track order.
 */
#include "themes.h"

#include <array>

Theme themeOf(int track)
{
    static const std::array<Theme, 10> themes{{
        {Scene::Country, Surface::Asphalt, 44, 170, 101},
        {Scene::Village, Surface::Asphalt, 38, 170, 202},
        {Scene::Forest, Surface::Gravel, 32, 160, 303},
        {Scene::Harbour, Surface::Asphalt, 28, 150, 404},
        {Scene::Sawmill, Surface::Asphalt, 26, 150, 505},
        {Scene::Logging, Surface::Gravel, 24, 150, 606},
        {Scene::Farm, Surface::Gravel, 22, 140, 707},
        {Scene::Mountain, Surface::Gravel, 20, 140, 808},
        {Scene::Lakeside, Surface::Asphalt, 18, 140, 909},
        {Scene::Industrial, Surface::Asphalt, 16, 130, 1010},
    }};
    // Track 1 reads row 0; track 0 wraps to a huge index and so throws std::out_of_range, just as
    // 11 does.
    return themes.at(static_cast<size_t>(track - 1));
}
