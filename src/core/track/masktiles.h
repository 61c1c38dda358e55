#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRgb>
#include <vector>

/// A mask's pixels kept small. A mask holds a handful of colours, so a square tile of it is kept
/// at one byte a pixel, an index into a table of the colours met so far, and a tile of one colour
/// as that one byte. The track editor's history keeps what a stroke changed this way.
namespace masktiles {

/// A tile's side in pixels; the tiles lie on a grid from the mask's top-left corner.
constexpr int side = 64;

/// The colours met in one mask, each with its index, the painted grounds first. An index never
/// changes once given, so a kept tile keeps its meaning while the table grows.
class Palette
{
public:
    Palette();
    /// The index of `colour`, given now when it is new; -1 when the table is full (256).
    int indexOf(QRgb colour);
    QRgb colour(int index) const { return colours_[size_t(index)]; }
    int size() const { return int(colours_.size()); }

private:
    std::vector<QRgb> colours_;
    QRgb lastColour_;
    int lastIndex_ = 0;
};

/// Tile number `number` (counted row by row) of a mask of `size`, cut at the mask's edge.
QRect tileRect(int number, QSize size);
/// The numbers of the tiles that `rect` touches, inside a mask of `size`.
QList<int> tilesOf(const QRect &rect, QSize size);

/// The tile `tile` of `mask` (Format_RGB32): one byte when it is all of one colour, one byte a
/// pixel otherwise, four a pixel when the table has no room left for one of its colours.
QByteArray pack(const QImage &mask, const QRect &tile, Palette &palette);
/// Writes a packed tile back into `mask` where it was taken.
void unpack(QImage &mask, const QRect &tile, const QByteArray &packed, const Palette &palette);
/// Whether `a` and `b` (Format_RGB32, the same size) have the same pixels in `tile`.
bool same(const QImage &a, const QImage &b, const QRect &tile);

} // namespace masktiles
