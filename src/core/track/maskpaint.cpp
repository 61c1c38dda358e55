#include "core/track/maskpaint.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace maskpaint {

namespace {

/// Span fill from `seed` over a w × h grid: `open(x, y)` says whether a pixel is still to be
/// taken, `take(y, left, right)` takes a run of them on one row (after which they are no longer
/// open). Only the start of each run of open pixels goes on the stack, so it stays small.
template <typename Open, typename Take>
void spanFill(int w, int h, std::vector<QPoint> stack, Open open, Take take)
{
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        const int y = p.y();
        if (!open(p.x(), y))
            continue;
        int left = p.x();
        while (left > 0 && open(left - 1, y))
            --left;
        int right = p.x();
        while (right + 1 < w && open(right + 1, y))
            ++right;
        take(y, left, right);
        for (const int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool o = open(x, ny);
                if (o && !inRun)
                    stack.emplace_back(x, ny);
                inRun = o;
            }
        }
    }
}

QImage asRgb32(const QImage &image)
{
    return image.format() == QImage::Format_RGB32 ? image
                                                  : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage blankMask(QSize size)
{
    QImage mask(size, QImage::Format_RGB32);
    mask.fill(wall);
    return mask;
}

bool isBlank(const QImage &mask)
{
    const QImage rgb = mask.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        if (std::any_of(line, line + rgb.width(), [](QRgb c) { return (c | 0xFF000000u) != wall; }))
            return false;
    }
    return true;
}

bool withinTolerance(QRgb colour, QRgb picked, int tolerance)
{
    return std::abs(qRed(colour) - qRed(picked)) <= tolerance &&
           std::abs(qGreen(colour) - qGreen(picked)) <= tolerance &&
           std::abs(qBlue(colour) - qBlue(picked)) <= tolerance;
}

QImage draft(const QImage &picture, const QRect &from, QRgb picked, int tolerance)
{
    const QRect seeds = from & picture.rect();
    if (seeds.isEmpty())
        return {};
    const QImage source = asRgb32(picture);
    const int w = source.width();
    const int h = source.height();
    QImage mask = blankMask(source.size());
    // One byte a pixel: 0 = not judged yet, 1 = near in colour and not yet taken, 2 = taken or
    // not near. A pixel is judged when the fill first reaches it, so a draft costs what it
    // takes and its border, not the whole picture.
    std::vector<uchar> state(size_t(w) * size_t(h));
    const int r = qRed(picked), g = qGreen(picked), b = qBlue(picked);
    const auto open = [&](int x, int y) {
        uchar &st = state[size_t(y) * size_t(w) + size_t(x)];
        if (st == 0) {
            const QRgb c = reinterpret_cast<const QRgb *>(source.constScanLine(y))[x];
            st = std::abs(qRed(c) - r) <= tolerance && std::abs(qGreen(c) - g) <= tolerance &&
                         std::abs(qBlue(c) - b) <= tolerance
                     ? 1
                     : 2;
        }
        return st == 1;
    };
    std::vector<QPoint> stack;
    for (int y = seeds.top(); y <= seeds.bottom(); ++y)
        for (int x = seeds.left(); x <= seeds.right(); ++x)
            if (open(x, y))
                stack.emplace_back(x, y);
    spanFill(w, h, std::move(stack), open, [&](int y, int left, int right) {
        std::fill_n(state.data() + size_t(y) * size_t(w) + size_t(left), right - left + 1,
                    uchar(2));
        QRgb *row = reinterpret_cast<QRgb *>(mask.scanLine(y));
        std::fill(row + left, row + right + 1, road);
    });
    return mask;
}

QRect fill(QImage &mask, QPoint seed, QRgb colour)
{
    if (!mask.rect().contains(seed))
        return {};
    const QRgb target = mask.pixel(seed);
    if (target == colour)
        return {};
    int top = seed.y(), bottom = seed.y(), left = seed.x(), right = seed.x();
    spanFill(
        mask.width(), mask.height(), {seed},
        [&](int x, int y) {
            return reinterpret_cast<const QRgb *>(mask.constScanLine(y))[x] == target;
        },
        [&](int y, int l, int r) {
            QRgb *row = reinterpret_cast<QRgb *>(mask.scanLine(y));
            std::fill(row + l, row + r + 1, colour);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, l);
            right = std::max(right, r);
        });
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect strokeBounds(QPoint from, QPoint to, int size)
{
    const int reach = std::max(0, size) / 2 + 1;
    return QRect(from, to).normalized().adjusted(-reach, -reach, reach, reach);
}

QRect stroke(QImage &mask, QPoint from, QPoint to, int size, QRgb colour)
{
    const QRect area = strokeBounds(from, to, size) & mask.rect();
    if (area.isEmpty())
        return {};
    const double radius = std::max(1, size) / 2.0;
    const double r2 = radius * radius;
    const double ax = from.x(), ay = from.y();
    const double dx = to.x() - ax, dy = to.y() - ay;
    const double length2 = dx * dx + dy * dy;
    const auto inside = [&](int x, int y) {
        double t = length2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / length2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = x - (ax + t * dx), ey = y - (ay + t * dy);
        return ex * ex + ey * ey <= r2;
    };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // The brush's track is convex: on a row it covers one run, found from the point of the
        // segment nearest the row outwards, so a long stroke costs what it paints.
        double t = dy != 0 ? (y - ay) / dy : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const int x0 = std::clamp(int(std::lround(ax + t * dx)), area.left(), area.right());
        int start = x0;
        if (!inside(start, y)) {
            // Near the round ends the nearest point may miss the row's run; look along it.
            bool found = false;
            for (int x = area.left(); x <= area.right() && !found; ++x)
                if (inside(x, y)) {
                    start = x;
                    found = true;
                }
            if (!found)
                continue;
        }
        int left = start, right = start;
        while (left > area.left() && inside(left - 1, y))
            --left;
        while (right < area.right() && inside(right + 1, y))
            ++right;
        QRgb *row = reinterpret_cast<QRgb *>(mask.scanLine(y));
        std::fill(row + left, row + right + 1, colour);
    }
    return area;
}

QRect rectangle(QImage &mask, QPoint a, QPoint b, QRgb colour)
{
    const QRect r = QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                          QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))) &
                    mask.rect();
    for (int y = r.top(); y <= r.bottom() && !r.isEmpty(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(mask.scanLine(y));
        std::fill(row + r.left(), row + r.right() + 1, colour);
    }
    return r;
}

} // namespace maskpaint
