#pragma once

#include <QPoint>
#include <QSize>
#include <algorithm>
#include <cstdint>
#include <vector>

/// A plain rectangle of values, one per track pixel.
template<typename T>
struct Grid
{
    int w = 0;
    int h = 0;
    std::vector<T> v;

    Grid() = default;
    Grid(QSize size, T fill) : w(size.width()), h(size.height()), v(static_cast<size_t>(w) * h, fill) {}

    QSize size() const { return {w, h}; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    T &at(int x, int y) { return v[static_cast<size_t>(y) * w + x]; }
    const T &at(int x, int y) const { return v[static_cast<size_t>(y) * w + x]; }
    /// The value at x,y, or `outside` beyond the edge.
    T get(int x, int y, T outside) const { return contains(x, y) ? at(x, y) : outside; }
};

using Bits = Grid<std::uint8_t>;
using Field = Grid<float>;
