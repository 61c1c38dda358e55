/*
 * Turns square tiles of a 32-bit mask into small byte arrays and back. tilesOf() gives the numbers
 * of the tiles a changed rectangle touches, tileRect() turns a number into its pixels, and pack()
 * and unpack() carry those pixels one way and the other. The Palette is the state they share:
 * packed bytes are indices into it, so a tile must be unpacked with the palette it was packed
 * with. same() compares the pixels directly and needs no palette.
 */
#include "core/track/masktiles.h"

#include "core/track/maskpaint.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace masktiles {

Palette::Palette()
    : colours_{maskpaint::wall,     maskpaint::road,     maskpaint::goal,
               maskpaint::logPlace, maskpaint::barrier1, maskpaint::barrier2},
      lastColour_(maskpaint::wall)
{
}

int Palette::indexOf(QRgb colour)
{
    // A tile is mostly long runs of one colour: the last one found first.
    if (colour == lastColour_)
        return lastIndex_;
    const auto it = std::find(colours_.begin(), colours_.end(), colour);
    // For a colour not found, this is the table's size before the push below, which is exactly the
    // index the new colour gets: the first one after the six grounds gets 6.
    int index = int(it - colours_.begin());
    if (it == colours_.end()) {
        // 256 entries are what one byte can number, 0 to 255. Returning before the last colour is
        // stored keeps lastColour_ and lastIndex_ a true pair.
        if (colours_.size() == 256)
            return -1;
        colours_.push_back(colour);
    }
    lastColour_ = colour;
    lastIndex_ = index;
    return index;
}

namespace {

int across(QSize size)
{
    // Rounds up, so a cut tile at the right edge counts as one: a width of 130 gives (130 + 63) /
    // 64 = 3 tiles, the last 2 pixels wide.
    return (size.width() + side - 1) / side;
}

} // namespace

QRect tileRect(int number, QSize size)
{
    const int n = across(size);
    return QRect(number % n * side, number / n * side, side, side) & QRect(QPoint(), size);
}

QList<int> tilesOf(const QRect &rect, QSize size)
{
    const QRect inside = rect & QRect(QPoint(), size);
    QList<int> out;
    if (inside.isEmpty())
        return out;
    const int n = across(size);
    for (int row = inside.top() / side; row <= inside.bottom() / side; ++row)
        for (int column = inside.left() / side; column <= inside.right() / side; ++column)
            out << row * n + column;
    return out;
}

QByteArray pack(const QImage &mask, const QRect &tile, Palette &palette)
{
    const int w = tile.width(), h = tile.height();
    QByteArray bytes(qsizetype(w) * h, Qt::Uninitialized);
    auto *out = reinterpret_cast<uchar *>(bytes.data());
    const QRgb first =
        *(reinterpret_cast<const QRgb *>(mask.constScanLine(tile.top())) + tile.left());
    QRgb last = first;
    int index = palette.indexOf(first);
    QRgb other = first;
    int otherIndex = index;
    bool solid = true;
    for (int y = 0; y < h && index >= 0; ++y) {
        const auto *pixel =
            reinterpret_cast<const QRgb *>(mask.constScanLine(tile.top() + y)) + tile.left();
        const QRgb *const end = pixel + w;
        // Run by run: a mask is long runs of one colour.
        while (pixel < end) {
            if (*pixel != last) {
                // Speckled road flips between two colours: the one before is tried first.
                std::swap(last, other);
                // Colour and index must swap together. If neither of the two fits, the older one
                // is overwritten below, so the pair always holds the two colours met last.
                std::swap(index, otherIndex);
                if (*pixel != last) {
                    last = *pixel;
                    index = palette.indexOf(last);
                    if (index < 0)
                        break;
                }
                solid = false;
            }
            const QRgb *run = pixel;
            while (run < end && *run == last)
                ++run;
            std::memset(out, index, size_t(run - pixel));
            out += run - pixel;
            pixel = run;
        }
    }
    if (index < 0) {
        // More colours than the table holds: the tile as it is.
        QByteArray raw(qsizetype(w) * h * 4, Qt::Uninitialized);
        for (int y = 0; y < h; ++y)
            std::memcpy(raw.data() + qsizetype(y) * w * 4,
                        mask.constScanLine(tile.top() + y) + tile.left() * 4, size_t(w) * 4);
        return raw;
    }
    if (solid)
        return QByteArray(1, char(bytes[0])); // a byte of its own, not the room for the tile
    return bytes;
}

void unpack(QImage &mask, const QRect &tile, const QByteArray &packed, const Palette &palette)
{
    const int w = tile.width(), h = tile.height();
    const auto *in = reinterpret_cast<const uchar *>(packed.constData());
    // The length alone tells the three forms apart. A full tile of 64 × 64 is 16384 bytes when
    // raw, 4096 as indices and 1 when solid, so `tile` must be the rectangle it was packed from.
    const bool raw = packed.size() == qsizetype(w) * h * 4;
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(mask.scanLine(tile.top() + y)) + tile.left();
        if (raw) {
            std::memcpy(line, in + qsizetype(y) * w * 4, size_t(w) * 4);
        } else if (packed.size() == 1) {
            std::fill(line, line + w, palette.colour(in[0]));
        } else {
            for (int x = 0; x < w; ++x)
                line[x] = palette.colour(in[qsizetype(y) * w + x]);
        }
    }
}

bool same(const QImage &a, const QImage &b, const QRect &tile)
{
    for (int y = tile.top(); y <= tile.bottom(); ++y)
        if (std::memcmp(a.constScanLine(y) + tile.left() * 4, b.constScanLine(y) + tile.left() * 4,
                        size_t(tile.width()) * 4) != 0)
            return false;
    return true;
}

} // namespace masktiles
