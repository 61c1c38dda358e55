#pragma once

#include "paper/trailpainter.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QSet>

class QPainter;

/// The trail of a run kept as a picture, so that a frame of a run copies it instead of drawing
/// it: the whole trail but the stretch of the line in progress, drawn on the track picture in
/// tiles, only where the trail lies. A paint copies the tiles it reaches and draws only the
/// line in progress, and with it whatever that line crosses, as trailpainter::paint draws them;
/// what comes out is what trailpainter::paint draws, pixel for pixel.
///
/// The tiles are drawn again only where what they show changes: a line that begins or ends,
/// the labels that move, the look, the record or the track picture.
class TrailLayer
{
public:
    /// The side of a tile, in pixels of the track picture.
    static constexpr int tileSide = 64;

    /// Draws the trail of `record` as trailpainter::paint does, with the painter in picture
    /// coordinates, on `ground`, the track picture the painter has just drawn. A picture that
    /// lets anything show through is drawn on as it is, without tiles.
    void paint(QPainter &painter, const QImage &ground, const RunRecord &record,
               const trailpainter::Look &look, const trailpainter::Layout &labels);

    /// The memory the kept tiles take.
    qint64 bytes() const;
    /// The tiles kept.
    qsizetype tiles() const { return tiles_.size(); }
    /// How many tiles were drawn since the layer was made.
    qint64 tilesDrawn() const { return tilesDrawn_; }

private:
    /// What the tiles show.
    struct Shown
    {
        qint64 ground = 0; ///< the track picture's cache key
        QSize groundSize;
        bool faded = false;
        int selectedLine = -1;
        QList<RunStep> steps;
        bool lastStretchLive = false; ///< the last step's stretch is drawn live, not kept
        QList<trailpainter::Label> labels;
    };
    struct Tile
    {
        QPoint origin;
        QImage picture;
    };

    static bool same(const Shown &a, const Shown &b);
    void keep(const QImage &ground, const Shown &shown, const RunRecord &record,
              const trailpainter::Look &look, const trailpainter::Layout &labels);
    /// The tiles that what `shown` draws reaches, each one at most once.
    QSet<QPoint> reached(const Shown &shown) const;
    /// The tiles where `was` and `now` differ.
    QSet<QPoint> changed(const Shown &was, const Shown &now) const;
    void addStretch(QSet<QPoint> &tiles, const QLineF &stretch) const;
    void addRect(QSet<QPoint> &tiles, const QRectF &rect) const;
    QRect tileRect(QPoint tile) const;

    std::optional<Shown> shown_;
    QHash<QPoint, Tile> tiles_;
    qint64 tilesDrawn_ = 0;
};
