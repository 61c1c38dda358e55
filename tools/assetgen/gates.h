#pragma once

#include <QImage>

/// The barrier: a red and white arm on a round post at its left end.
namespace gates {

constexpr int width = 209;
constexpr int height = 33;
constexpr int frames = 6;

/// Frame 0 is closed (the arm lies across the road); frame 5 is open (the arm stands straight
/// up, seen end-on above its post). In between the arm rises and looks shorter from above.
QImage frame(int index);

} // namespace gates
