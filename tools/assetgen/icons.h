#pragma once

#include <QImage>

/// The small pictures built into the program.
namespace icons {

/// The crash: a burst of fire and smoke, 64 × 64 with transparency.
QImage explosion();
/// The add button: a green plus, 32 × 32.
QImage plus();
/// The run button: the truck, 32 × 32.
QImage run();
/// The application icon at `size` × `size`: the truck on a bend of road.
QImage application(int size);

} // namespace icons
