#pragma once

#include <QImage>

/// Stars: the reward pictures.
namespace stars {

/// One star with transparency, `size` × `size`; gold or, when not earned, grey.
QImage star(int size, bool gold);

/// The result picture of the congratulations panel, 276 × 96: `earned` gold stars from the
/// left, grey ones for the rest of three, on the panel's silver.
QImage result(int earned);

} // namespace stars
