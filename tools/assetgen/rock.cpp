/*
 * Computes one pixel of granite from noise alone, so pixels do not depend on each other. A blended
 * base colour is overlaid in turn with lichen, dark patches, cracks and grain, and the hump
 * shading is applied last so that it affects them all. The layers use seed to seed + 4; fbm steps
 * its octaves by 101, so no two layers share an octave's seed.
 */
#include "rock.h"

#include "colour.h"
#include "noise.h"

#include <cmath>

namespace rock {

namespace {

double hump(double x, double y, std::uint32_t seed)
{
    return noise::fbm(x, y, 110, 3, seed);
}

} // namespace

QRgb granite(int x, int y, std::uint32_t seed)
{
    // shading from the worn humps
    const double dx = hump(x + 1.5, y, seed) - hump(x - 1.5, y, seed);
    // The difference over 3 pixels measures the slope. A sum of 0.005 gives a shade of 0.9, and
    // steep places are held within 0.78 to 1.2.
    const double dy = hump(x, y + 1.5, seed) - hump(x, y - 1.5, seed);
    const double shade = std::clamp(1.0 - (dx + dy) * 20, 0.78, 1.2);
    QRgb c = colour::mix(qRgb(150, 140, 134), qRgb(178, 170, 160), noise::fbm(x, y, 60, 3, seed + 1));
    // lichen: pale grey-green rosettes and dark patches
    const double lichen = noise::fbm(x, y, 14, 2, seed + 2);
    c = colour::mix(c, qRgb(170, 180, 140), colour::smoothstep(0.64, 0.72, lichen) * 0.7);
    c = colour::mix(c, qRgb(96, 96, 88), colour::smoothstep(0.68, 0.76, noise::fbm(x, y, 22, 2, seed + 3)) * 0.5);
    // cracks along which the rock splits
    const double crack = std::fabs(noise::fbm(x, y, 70, 2, seed + 4) - 0.5);
    c = colour::scale(c, 1.0 - 0.35 * colour::smoothstep(0.012, 0.0, crack));
    // Moves the colour by -7 to 7.
    c = colour::shift(c, (noise::grain(x, y, seed) - 0.5) * 14);
    return colour::scale(c, shade);
}

} // namespace rock
