/*
 * Adds up the stars, words the gallery's texts and plans where the stars go. planStars() calls
 * placeNext() once a star and passes it the corners placed so far, so each position depends on the
 * earlier ones. All chance comes through StarRandom, and the same seed, area, caption and total
 * give the same plan only while the draws keep their order.
 */
#include "stargallery.h"

#include <algorithm>
#include <array>

namespace stargallery {

int starTotal(std::span<const qint32> storedStars)
{
    int total = 0;
    // Capping at each step also keeps the sum from overflowing, however long the list.
    for (const qint32 stars : storedStars)
        total = std::min(total + std::clamp<qint32>(stars, 0, 3), maxStars);
    return total;
}

QString caption(int total)
{
    if (total <= 0)
        return QStringLiteral("DU HAR INGA STJÄRNOR");
    return QStringLiteral("DU HAR %1 STJÄRNOR").arg(total);
}

QString spokenName(int total)
{
    if (total <= 0)
        return QStringLiteral("Mina stjärnor: inga stjärnor");
    if (total == 1)
        return QStringLiteral("Mina stjärnor: 1 stjärna");
    return QStringLiteral("Mina stjärnor: %1 stjärnor").arg(total);
}

QString closeHint()
{
    return QStringLiteral("Tryck Escape eller klicka för att stänga");
}

QPoint centred(QSize area, QSize item)
{
    return {area.width() / 2 - item.width() / 2, area.height() / 2 - item.height() / 2};
}

StarRandom::~StarRandom() = default;

namespace {

std::array<quint32, 2> seedWords(quint64 seed)
{
    // Low word first. Both halves go in, so seeds that differ only in the upper 32 bits still
    // count as different.
    return {quint32(seed), quint32(seed >> 32)};
}

} // namespace

// The temporary array lives until the constructor call is over, long enough for the generator to
// read it.
SeededStarRandom::SeededStarRandom(quint64 seed) : generator_(seedWords(seed).data(), 2) {}

int SeededStarRandom::below(int n)
{
    return n <= 0 ? 0 : generator_.bounded(n);
}

namespace {

bool within(int value, int low, int high)
{
    // Both ends are open: in an area 800 wide dx is 100, and a star at 300 blocks 201 to 399 but
    // not 400.
    return low < value && value < high;
}

qint64 squaredDistance(QPoint a, QPoint b)
{
    const qint64 dx = a.x() - b.x();
    const qint64 dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

qint64 nearestSquared(QPoint candidate, std::span<const QPoint> earlier, QPoint captionCorner)
{
    // Starting from the caption gives a real distance even for the first star.
    qint64 nearest = squaredDistance(candidate, captionCorner);
    for (const QPoint star : earlier)
        nearest = std::min(nearest, squaredDistance(candidate, star));
    return nearest;
}

} // namespace

bool tooClose(QSize area, QPoint candidate, std::span<const QPoint> earlier, QRect caption)
{
    const int dx = area.width() / 8;
    const int dy = area.height() / 8;
    const int left = candidate.x();
    const int top = candidate.y();
    for (const QPoint star : earlier) {
        if (within(left, star.x() - dx, star.x() + dx) && within(top, star.y() - dy, star.y() + dy))
            return true;
    }
    return within(left, caption.left() - dx, caption.left() + dx) &&
           within(top, caption.top() - dy, caption.top() + caption.height() + dy);
}

PlacedStar placeNext(QSize area, QRect caption, std::span<const QPoint> earlier, StarRandom &random)
{
    const int w = area.width();
    const int h = area.height();
    // An area of 800 by 600 gives sides from 30 to 109.
    const int side = random.below(w / 10) + h / 20;

    QPoint best;
    // Below any squared distance, so the first candidate tried is always kept.
    qint64 bestDistance = -1;
    for (int tried = 0; tried < maxCandidates; ++tried) {
        // For w = 800 and side = 100 this gives 50 to 649, which leaves about half a side free at
        // both edges.
        const int left = random.below(w - 2 * side) + side / 2;
        const int top = random.below(h - 2 * side) + side / 2;
        const QPoint candidate(left, top);
        if (!tooClose(area, candidate, earlier, caption)) {
            best = candidate;
            break;
        }
        const qint64 distance = nearestSquared(candidate, earlier, caption.topLeft());
        if (distance > bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }

    const int pause = random.below(300) + 200;
    return {QRect(best, QSize(side, side)), pause};
}

std::vector<PlacedStar> planStars(QSize area, QRect caption, int total, StarRandom &random)
{
    const int count = std::clamp(total, 0, maxStars);
    std::vector<PlacedStar> stars;
    std::vector<QPoint> corners;
    stars.reserve(count);
    corners.reserve(count);
    for (int i = 0; i < count; ++i) {
        stars.push_back(placeNext(area, caption, corners, random));
        corners.push_back(stars.back().rect.topLeft());
    }
    return stars;
}

} // namespace stargallery
