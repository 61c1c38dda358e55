/*
 * Turns whole grid positions and a seed into repeatable numbers by hashing. No state is kept
 * between calls, so pixels can be computed alone and in any order. value blends the hashed numbers
 * at four grid corners, and fbm stacks value at finer and finer spacing. cellular uses the same
 * hash to place one site in each grid square and finds the two nearest.
 */
#include "noise.h"

#include "random.h"

#include <cmath>

namespace noise {

namespace {

double lattice(int x, int y, std::uint32_t seed)
{
    return hash3(x, y, seed) * (1.0 / 4294967295.0);
}

double smooth(double t)
{
    // Slope and curvature are zero at t = 0 and t = 1, so neighbouring squares join without a
    // crease; t = 0.25 gives about 0.10.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

} // namespace

double value(double x, double y, std::uint32_t seed)
{
    // floor rather than a plain cast keeps negative positions right: x = -0.3 gives corner -1 and
    // offset 0.7.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double a = lattice(ix, iy, seed);
    const double b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed);
    const double d = lattice(ix + 1, iy + 1, seed);
    const double top = a + (b - a) * tx;
    const double bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double fbm(double x, double y, double scale, int octaves, std::uint32_t seed)
{
    double sum = 0;
    double weight = 1;
    double total = 0;
    double f = 1.0 / scale;
    for (int o = 0; o < octaves; ++o) {
        // The shift and the new seed keep the octaves' grid corners from lining up, which would
        // show as a pattern around the origin.
        sum += weight * value(x * f + o * 17.31, y * f - o * 9.17, seed + static_cast<std::uint32_t>(o) * 101u);
        total += weight;
        weight *= 0.5;
        f *= 2.0;
    }
    // Needs at least one octave; three of them weigh 1 + 0.5 + 0.25 = 1.75.
    return sum / total;
}

double grain(int x, int y, std::uint32_t seed)
{
    return lattice(x, y, seed ^ 0xA5A5A5A5u);
}

} // namespace noise

namespace noise {

double Cell::tag(std::uint32_t salt) const
{
    return hash3(ix * 7 + 3, iy * 13 + 5, salt) * (1.0 / 4294967295.0);
}

Cell cellular(double x, double y, double scale, std::uint32_t seed)
{
    const int cx = static_cast<int>(std::floor(x / scale));
    const int cy = static_cast<int>(std::floor(y / scale));
    Cell best;
    best.d1 = best.d2 = 1e18;
    // Sites lie 0.15 to 0.85 into their squares. The point's own site can thus be 1.2 spacings
    // away while one two squares off is 1.15 away, so one ring of neighbours would not be enough.
    for (int j = cy - 2; j <= cy + 2; ++j)
        for (int i = cx - 2; i <= cx + 2; ++i) {
            const double sx = (i + 0.15 + 0.7 * lattice(i, j, seed)) * scale;
            const double sy = (j + 0.15 + 0.7 * lattice(i, j, seed + 1)) * scale;
            const double d = std::hypot(x - sx, y - sy);
            if (d < best.d1) {
                best.d2 = best.d1;
                best.d1 = d;
                best.ix = i;
                best.iy = j;
                best.x = sx;
                best.y = sy;
            } else if (d < best.d2) {
                best.d2 = d;
            }
        }
    return best;
}

} // namespace noise
