#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

/// Painting a track's mask: the pixel rules of the track editor's tools. Every function works on
/// a mask in Format_RGB32 and writes only the exact colours the rules read (probes::groundAt),
/// so a mask painted here never holds a shade between two grounds.
namespace maskpaint {

constexpr QRgb road = 0xFFFFFFFF;
constexpr QRgb wall = 0xFF000000;
constexpr QRgb goal = 0xFF00FF00;
constexpr QRgb logPlace = 0xFFFF0000;
constexpr QRgb barrier1 = 0xFF0000FF;
constexpr QRgb barrier2 = 0xFFFF00FF;

/// A mask of `size` that is all wall.
QImage blankMask(QSize size);

/// Whether `mask` is all wall: nothing painted on it yet.
bool isBlank(const QImage &mask);

/// Whether `colour` lies within `tolerance` (0 to 255) of `picked`: no channel of red, green and
/// blue differs by more.
bool withinTolerance(QRgb colour, QRgb picked, int tolerance);

/// The first draft of a mask from the track's picture: the pixels whose colour lies within
/// `tolerance` of `picked` and that are connected (sideways and up and down, never only by a
/// corner) to such a pixel of `from` become road, every other pixel wall. `from` is the start:
/// a point, or the middle of the truck, so that a marking painted on the road there ("START")
/// does not shut the fill in. A null image when `from` lies wholly outside the picture.
QImage draft(const QImage &picture, const QRect &from, QRgb picked, int tolerance);

/// Bucket fill: the pixels of the colour under `seed` that are connected to it (not by a corner
/// alone) become `colour`. The rectangle that changed; empty when nothing did.
QRect fill(QImage &mask, QPoint seed, QRgb colour);

/// A round brush of diameter `size` drawn from `from` to `to`: every pixel within size / 2 of
/// the segment becomes `colour` (a single point when both ends are the same). The rectangle
/// that may have changed, inside the mask; empty when the stroke lies wholly outside it.
QRect stroke(QImage &mask, QPoint from, QPoint to, int size, QRgb colour);

/// The rectangle that stroke() may change, whether or not it lies inside a mask.
QRect strokeBounds(QPoint from, QPoint to, int size);

/// Every pixel of the rectangle with the corners `a` and `b` (both inside it) that lies inside
/// the mask becomes `colour`; the part that did.
QRect rectangle(QImage &mask, QPoint a, QPoint b, QRgb colour);

} // namespace maskpaint
