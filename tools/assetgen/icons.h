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
/// The application icon at `size` × `size`: a timber truck seen from the side, on a road. It is
/// drawn on a grid of 16 × 16 units, so that at 16, 32 and 48 pixels its edges fall on whole
/// pixels and the small sizes still read as a truck.
QImage application(int size);
/// The same icon as an SVG document, for the desktop's scalable icons.
QByteArray applicationSvg();
/// The icon of a track file (application/x-kurvlek-bana) at `size` × `size`, on the same grid:
/// a sheet with a folded corner, and on it a road that curves through grass up to a red flag.
QImage trackFile(int size);
/// The same icon as an SVG document.
QByteArray trackFileSvg();
/// The icon of a course file (application/x-kurvlek-kurs), on the same grid: two sheets, and
/// on the front one a road through grass past three stations, two reached and one still grey.
QImage courseFile(int size);
/// The same icon as an SVG document.
QByteArray courseFileSvg();

} // namespace icons
