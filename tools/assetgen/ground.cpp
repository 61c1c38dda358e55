/*
 * Colours the ground one pixel at a time from layered noise, so the same plan gives the same
 * picture. paintTerrain() overwrites every pixel with the scene's natural surface. paintRoad()
 * must come after it, because it blends the verge and the road's soft edge into the colours it
 * finds there. Both take the theme's seed from the plan, and offsets to that seed keep the noise
 * layers apart.
 */
#include "ground.h"

#include "colour.h"
#include "noise.h"
#include "trackplan.h"

#include <cmath>

namespace ground {

namespace {

using colour::mix;
using colour::smoothstep;

QRgb meadow(int x, int y, std::uint32_t seed)
{
    // Three layers: broad variation between two greens, darker patches where mid passes 0.55, and
    // a shift for each pixel. Subtracting 0.5 makes a grain of 0.5 leave the colour as it is.
    const double large = noise::fbm(x, y, 260, 3, seed);
    const double mid = noise::fbm(x, y, 38, 3, seed + 7);
    const double fine = noise::grain(x, y, seed);
    QRgb c = mix(qRgb(86, 134, 52), qRgb(124, 164, 66), large);
    c = mix(c, qRgb(70, 118, 44), smoothstep(0.55, 0.8, mid) * 0.7);
    c = colour::shift(c, (fine - 0.5) * 22);
    // tufts: short dark and light blades
    const double tuft = noise::value(x * 0.55, y * 0.18, seed + 3);
    c = colour::shift(c, (tuft - 0.5) * 16);
    return c;
}

QRgb lawn(int x, int y, std::uint32_t seed)
{
    const double large = noise::fbm(x, y, 140, 3, seed);
    QRgb c = mix(qRgb(92, 150, 58), qRgb(120, 172, 72), large);
    return colour::shift(c, (noise::grain(x, y, seed) - 0.5) * 14);
}

QRgb forestFloor(int x, int y, std::uint32_t seed)
{
    const double large = noise::fbm(x, y, 120, 4, seed);
    const double needles = noise::fbm(x, y, 9, 2, seed + 11);
    QRgb c = mix(qRgb(58, 78, 38), qRgb(96, 100, 52), large);
    c = mix(c, qRgb(110, 84, 52), smoothstep(0.6, 0.85, needles) * 0.6);
    return colour::shift(c, (noise::grain(x, y, seed) - 0.5) * 20);
}

QRgb yard(int x, int y, std::uint32_t seed)
{
    const double large = noise::fbm(x, y, 90, 4, seed);
    QRgb c = mix(qRgb(150, 136, 108), qRgb(120, 108, 86), large);
    const double g = noise::grain(x, y, seed);
    c = colour::shift(c, (g - 0.5) * 30);
    // The same grain value is used again, so these specks are already the lightest: at 0.97 the
    // shifts add up to about 14 + 40 = 54.
    if (g > 0.97)
        c = colour::shift(c, 40);
    return c;
}

QRgb rock(int x, int y, std::uint32_t seed)
{
    const double large = noise::fbm(x, y, 160, 4, seed);
    const double lichen = noise::fbm(x, y, 30, 3, seed + 5);
    QRgb c = mix(qRgb(128, 126, 118), qRgb(160, 156, 146), large);
    c = mix(c, qRgb(118, 130, 84), smoothstep(0.62, 0.8, lichen) * 0.8);
    return colour::shift(c, (noise::grain(x, y, seed) - 0.5) * 26);
}

QRgb base(Scene scene, int x, int y, std::uint32_t seed)
{
    switch (scene) {
    case Scene::Village:
        return lawn(x, y, seed);
    case Scene::Forest:
    case Scene::Logging:
        return forestFloor(x, y, seed);
    case Scene::Sawmill:
    case Scene::Industrial:
    case Scene::Harbour:
        // The noise decides the blend: up to 0.45 it is all yard, from 0.7 all meadow, and mixed
        // between. The rock below uses a narrower band, 0.5 to 0.62, so its borders are sharper.
        return mix(yard(x, y, seed), meadow(x, y, seed + 1), smoothstep(0.45, 0.7, noise::fbm(x, y, 300, 2, seed + 9)));
    case Scene::Mountain:
        return mix(rock(x, y, seed), meadow(x, y, seed + 1), smoothstep(0.5, 0.62, noise::fbm(x, y, 220, 3, seed + 9)));
    // A scene not named above gets meadow without notice, so a new one needs its own case if it
    // should look different.
    default:
        return meadow(x, y, seed);
    }
}

} // namespace

void paintTerrain(QImage &img, const TrackPlan &plan)
{
    const std::uint32_t seed = plan.theme.seed;
    for (int y = 0; y < img.height(); ++y) {
        // The cast takes four bytes per pixel, so the image must have a 32-bit format.
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            line[x] = base(plan.theme.scene, x, y, seed);
        }
    }
}

namespace {

QRgb asphalt(int x, int y, std::uint32_t seed)
{
    const double large = noise::fbm(x, y, 70, 3, seed);
    QRgb c = mix(qRgb(84, 86, 90), qRgb(104, 106, 110), large);
    const double g = noise::grain(x, y, seed);
    c = colour::shift(c, (g - 0.5) * 18);
    if (g > 0.985)
        c = colour::shift(c, 30);
    return c;
}

QRgb gravel(int x, int y, std::uint32_t seed)
{
    const double large = noise::fbm(x, y, 60, 3, seed);
    QRgb c = mix(qRgb(168, 150, 116), qRgb(190, 174, 140), large);
    const double g = noise::grain(x, y, seed);
    c = colour::shift(c, (g - 0.5) * 34);
    // The extremes are turned around: a grain of 0.97 gives 16 − 45 = −29, and one of 0.02 gives
    // −16 + 35 = 19.
    if (g > 0.96)
        c = colour::shift(c, -45);
    else if (g < 0.03)
        c = colour::shift(c, 35);
    return c;
}

// The joints are one pixel wide and follow the picture's own grid, not the direction of the road.
QRgb concrete(int x, int y, std::uint32_t seed)
{
    const double large = noise::fbm(x, y, 90, 3, seed);
    QRgb c = mix(qRgb(158, 158, 152), qRgb(178, 178, 172), large);
    c = colour::shift(c, (noise::grain(x, y, seed) - 0.5) * 12);
    // slab joints
    if (x % 64 == 0 || y % 64 == 0)
        c = colour::shift(c, -28);
    return c;
}

QRgb surface(Surface s, int x, int y, std::uint32_t seed)
{
    switch (s) {
    case Surface::Gravel:
        return gravel(x, y, seed);
    case Surface::Concrete:
        return concrete(x, y, seed);
    default:
        return asphalt(x, y, seed);
    }
}

} // namespace

void paintRoad(QImage &img, const TrackPlan &plan)
{
    const std::uint32_t seed = plan.theme.seed + 77;
    const Surface s = plan.theme.surface;
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // The edge value is negative on the road and positive outside it. at() checks no
            // bounds, so the image must not be larger than the plan's edge field.
            const double e = plan.edge.at(x, y);
            if (e > 9)
                continue;
            // This is still the terrain's colour. The verge tints it by up to 45 % at e = 1 and
            // nearer, by half of that at e = 5, and not at all at 9.
            QRgb c = line[x];
            // the verge: trodden, a little darker and browner, fading into the ground
            if (e > 0)
                c = mix(c, mix(c, qRgb(120, 104, 74), 0.45), smoothstep(9, 1, e));
            // Spreads the border over one unit: full road at e = −0.5, half at 0, none at 0.5.
            const double cover = std::clamp(0.5 - e, 0.0, 1.0);
            if (cover > 0) {
                QRgb r = surface(s, x, y, seed);
                // worn and dusty towards the edge
                r = mix(r, colour::shift(r, s == Surface::Asphalt ? 14 : -12), smoothstep(-6, 0, e));
                if (s == Surface::Asphalt) {
                    // a white edge line a little inside the edge
                    const double lineCover = smoothstep(-11.5, -10.5, e) * (1 - smoothstep(-7.5, -6.5, e));
                    // The line is at full strength from 7.5 to 10.5 inside the edge and fades out
                    // over one unit on either side.
                    r = mix(r, qRgb(232, 232, 226), lineCover * 0.92);
                }
                c = mix(c, r, cover);
            }
            line[x] = c;
        }
    }
}

} // namespace ground
