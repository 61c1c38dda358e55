/*
 * Gives the colour of a field at one point. pick turns a number into a kind of crop, and crop
 * mixes that kind's base colours by row pattern and noise, then adds fine grain.
 */
#include "fields.h"

#include "colour.h"
#include "noise.h"

#include <cmath>

namespace fields {

using colour::mix;

Crop pick(double t)
{
    static const Crop crops[] = {Crop::Wheat, Crop::Wheat, Crop::Rapeseed, Crop::Young, Crop::Ploughed, Crop::Ley, Crop::Potato};
    // t must not be negative; 0.5 gives index 3, and the remainder brings t = 1 back to 0. Wheat
    // stands twice and so gets two sevenths of the range.
    return crops[static_cast<int>(t * 7) % 7];
}

QRgb crop(Crop kind, double x, double y, double angle, std::uint32_t seed)
{
    // Distance at right angles to the rows, with angle in radians; at angle 0 it is y.
    const double across = -x * std::sin(angle) + y * std::cos(angle);
    const double n = noise::fbm(x, y, 120, 3, seed);
    const double g = noise::grain(static_cast<int>(x), static_cast<int>(y), seed);
    auto rows = [&](double spacing) { return 0.5 + 0.5 * std::sin(across * 2 * M_PI / spacing); };
    QRgb c = 0;
    switch (kind) {
    case Crop::Wheat:
        c = mix(qRgb(214, 186, 108), qRgb(192, 162, 88), rows(5) * 0.6 + n * 0.4);
        // tramlines of the tractor
        if (std::fmod(std::fabs(across), 90.0) < 2.5)
            c = colour::shift(c, -30);
        break;
    case Crop::Rapeseed:
        c = mix(qRgb(238, 214, 56), qRgb(214, 196, 40), n);
        c = mix(c, qRgb(150, 170, 60), noise::fbm(x, y, 8, 2, seed + 1) > 0.68 ? 0.5 : 0.0);
        break;
    case Crop::Young:
        // The power above 1 narrows the green rows: 0.5 becomes 0.35.
        c = mix(qRgb(150, 120, 86), qRgb(110, 160, 62), std::pow(rows(7), 1.5));
        c = mix(c, qRgb(96, 146, 56), n * 0.3);
        break;
    case Crop::Ploughed:
        c = mix(qRgb(126, 96, 68), qRgb(94, 70, 50), rows(4.5) * 0.7 + n * 0.3);
        break;
    case Crop::Ley:
        // mown in broad stripes
        c = mix(qRgb(116, 170, 70), qRgb(96, 150, 58), std::fmod(std::fabs(across), 28.0) < 14 ? 0.0 : 1.0);
        c = mix(c, qRgb(90, 140, 52), n * 0.3);
        break;
    case Crop::Potato:
        // A power below 1 widens them instead: 0.5 becomes 0.57.
        c = mix(qRgb(120, 94, 66), qRgb(64, 120, 46), std::pow(rows(9), 0.8));
        break;
    }
    return colour::shift(c, (g - 0.5) * 14);
}

} // namespace fields
