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
