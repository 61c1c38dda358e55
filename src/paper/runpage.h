#pragma once

// src/paper: the printed page of a pupil's run and the class report, for the window, the
// class overview and kurvlek-drive --pdf. Qt Gui only: it paints with any QPainter on any paged
// device (a PDF file, a printer), with the aids' own painters for the trail, the crash ring and
// the timeline.

#include "core/engine/runrecord.h"
#include "core/track/trackfile.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;

/// A barrier on the page's picture: its frame as drawn (turned when the barrier is) and where, in
/// picture pixels.
struct PageBarrier
{
    QRect rect;
    QImage picture;
};

/// What one page shows of a pupil's work on one track.
struct RunPage
{
    QString owner; ///< empty: no owner line
    QDate date;
    QString trackName; ///< "Bana 3", or a track file's name
    QStringList lines;
    int stars = 0; ///< stored for the track
    /// The track as the pupil sees it; null when it is not at hand. Its size in the track's
    /// pixels is deviceIndependentSize(): a large picture may be kept smaller for paper.
    QImage picture;
    bool barrier1 = false;
    bool barrier2 = false;
    QList<PageBarrier> barriers; ///< drawn on the picture, under the trail
    /// The run drawn on the picture and told in the sentence; nothing when there was none.
    std::optional<RunRecord> record;
    QString note; ///< said under the picture's place when there is no picture
};

namespace runpage {

/// Where the page put its parts, in the painter's coordinates (points).
struct Geometry
{
    QRectF picture;   ///< the track picture; empty when none was drawn
    double scale = 1; ///< picture pixels to points
    QRectF timeline;  ///< empty on a track without barriers
};

/// The track's barriers as they stood when `record` ended (a barrier a crash stopped, as it
/// stopped), or as a run starts without one: their frames read from `dataDir` (ending in "/")
/// and turned where the track turns them. A frame that cannot be read leaves its barrier out.
QList<PageBarrier> barriersOf(const TrackData &track, const std::optional<RunRecord> &record,
                              const QString &dataDir);

/// The sentence under the picture: how the run ended, or that there is no run.
QString sentence(const RunPage &page);
/// The stars as text: one "★" for each one earned and "☆" for each of the three left.
QString starText(int stars);
/// The date the Swedish way: "17 december 2026".
QString swedishDate(const QDate &date);

/// Paints `page` inside `area`, in points (1/72 inch).
Geometry paint(QPainter &painter, const QRectF &area, const RunPage &page);

} // namespace runpage
