#pragma once

#include <cstdint>

/// Seeded value noise for textures: smooth, repeatable, about 0 … 1.
namespace noise {

/// One octave, lattice spacing 1.
double value(double x, double y, std::uint32_t seed);

/// Several octaves summed (each half as strong and twice as fine), scaled back to 0 … 1.
/// `scale` is the size in pixels of the coarsest features.
double fbm(double x, double y, double scale, int octaves, std::uint32_t seed);

/// Uncorrelated per-pixel grain in 0 … 1.
double grain(int x, int y, std::uint32_t seed);

} // namespace noise

namespace noise {

/// The cell of a jittered grid (Worley noise) a point falls in: which site is nearest, how far
/// it is, and how far the second nearest is. Cells make fields, plots and yards.
struct Cell
{
    int ix = 0;
    int iy = 0;
    double x = 0; ///< the nearest site
    double y = 0;
    double d1 = 0;
    double d2 = 0;
    /// A number 0 … 1 belonging to the cell, the same for all of its pixels.
    double tag(std::uint32_t salt) const;
};

Cell cellular(double x, double y, double scale, std::uint32_t seed);

} // namespace noise
