#pragma once

#include "core/state/unitstate.h"

// src/core/track: the ten tracks (catalogue), the barrier rhythm, what a track choice does to
// the shared state, the placement rules of the track picture and the reading of pictures.
// Uses only src/core/state.

#include <QPoint>
#include <QString>
#include <optional>

/// One of the ten tracks.
struct TrackInfo
{
    int number = 0;
    QString picture;  ///< "Bana3.jpg"
    QString mask;     ///< "Bana3§.bmp"
    int startDir = 0; ///< STARTDIR
    int bx = 0;       ///< start point BX, BY (not the truck's centre)
    int by = 0;
    int gold = 0;
    bool getLog = false;
    std::optional<QPoint> barrier1; ///< BOM1LEFT, BOM1TOP
    std::optional<QPoint> barrier2; ///< BOM2LEFT, BOM2TOP
    /// Where each barrier starts its round as a run starts (barrier::placeInCycle).
    std::array<int, 2> barrierStart = builtInBarrierStarts;
};

namespace catalogue {

constexpr int trackCount = 10;

/// Track 1 to 10; throws std::out_of_range for any other number.
const TrackInfo &track(int number);

/// "Kurvlek - bana N".
QString title(int number);
/// The track an exact title names, or nothing.
std::optional<int> trackFromTitle(const QString &title);

/// The plain window title before any track is chosen.
inline QString plainTitle()
{
    return QStringLiteral("Kurvlek");
}

} // namespace catalogue
