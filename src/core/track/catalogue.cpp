/*
 * Keeps the fixed table of the ten tracks and converts between track numbers and window titles.
 * The table is built on the first lookup and lives until the program ends, so the references
 * track() hands out stay valid.
 */
#include "core/track/catalogue.h"

#include "core/track/barrier.h"

#include <array>
#include <stdexcept>

namespace catalogue {

namespace {

TrackInfo make(int n, int dir, int bx, int by, int gold, std::optional<QPoint> b1 = {},
               std::optional<QPoint> b2 = {})
{
    TrackInfo t;
    t.number = n;
    t.picture = QStringLiteral("Bana%1.jpg").arg(n);
    t.mask = QStringLiteral("Bana%1\u00A7.bmp").arg(n);
    t.startDir = dir;
    t.bx = bx;
    t.by = by;
    t.gold = gold;
    // False for tracks 1 to 5, true from 6 on.
    t.getLog = n >= 6;
    t.barrier1 = b1;
    t.barrier2 = b2;
    // Filled in for every track, even one without barriers; barrier1 and barrier2 tell whether a
    // barrier exists.
    t.barrierStart = {barrier::placeInCycle(barrier::startOf(1)),
                      barrier::placeInCycle(barrier::startOf(2))};
    return t;
}

const std::array<TrackInfo, trackCount> &all()
{
    // The order matters: track() finds number n at index n - 1, not by its number field.
    static const std::array<TrackInfo, trackCount> tracks{
        make(1, 90, 410, 740, 3),
        make(2, 90, 245, 740, 5),
        make(3, 90, 540, 740, 7),
        make(4, 270, 385, 770, 10),
        make(5, 180, 330, 890, 12),
        make(6, 0, 690, 110, 20),
        make(7, 90, 130, 890, 20, QPoint(410, 538)),
        make(8, 270, 1320, 290, 20),
        make(9, 90, 1340, 590, 20, QPoint(110, 585)),
        make(10, 90, 180, 1920, 30, QPoint(1645, 825), QPoint(68, 322)),
    };
    return tracks;
}

} // namespace

const TrackInfo &track(int number)
{
    if (number < 1 || number > trackCount)
        throw std::out_of_range("track number");
    return all()[static_cast<size_t>(number - 1)];
}

QString title(int number)
{
    return QStringLiteral("Kurvlek - bana %1").arg(number);
}

// Compares whole titles, so "Kurvlek - bana 1" cannot match track 10.
std::optional<int> trackFromTitle(const QString &t)
{
    for (int n = 1; n <= trackCount; ++n)
        if (t == title(n))
            return n;
    return std::nullopt;
}

} // namespace catalogue
