#include "app/aids/traillayer.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

/// Whether a painter's device lies on the picture's pixels, one for one, so that a tile copied
/// to it matches what would be drawn on it.
bool pixelForPixel(const QPainter &painter)
{
    const QTransform t = painter.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
           t.dy() == std::floor(t.dy());
}

/// How far the point `p` is from the segment `line`.
double distance(QPointF p, const QLineF &line)
{
    const QPointF d = line.p2() - line.p1();
    const double length2 = d.x() * d.x() + d.y() * d.y();
    double t = 0;
    if (length2 > 0)
        t = std::clamp(QPointF::dotProduct(p - line.p1(), d) / length2, 0.0, 1.0);
    return QLineF(p, line.p1() + t * d).length();
}

} // namespace

void TrailLayer::paint(QPainter &painter, const QImage &ground, const RunRecord &record,
                       const trailpainter::Look &look, const trailpainter::Layout &labels)
{
    // A tile holds the track picture under the trail: it cannot go over a picture that lets
    // what lies beneath show through, nor onto a device that scales it.
    if (ground.isNull() || ground.hasAlphaChannel() || !pixelForPixel(painter)) {
        trailpainter::paint(painter, record, look, labels);
        return;
    }
    const auto live = trailpainter::liveStretch(record, look);
    const Shown now{ground.cacheKey(), ground.size(),    look.faded,   look.selectedLine,
                    record.steps,      live.has_value(), labels.labels};
    if (!shown_ || !same(*shown_, now))
        keep(ground, now, record, look, labels);

    const QRect picture(QPoint(0, 0), ground.size());
    const QRect area =
        (painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : picture) & picture;
    if (area.isEmpty())
        return;
    QSet<QPoint> liveTiles;
    if (live)
        addStretch(liveTiles, *live);
    for (int y = area.top() / tileSide; y <= area.bottom() / tileSide; ++y) {
        for (int x = area.left() / tileSide; x <= area.right() / tileSide; ++x) {
            const QPoint at(x, y);
            if (liveTiles.contains(at))
                continue;
            if (const auto it = tiles_.constFind(at); it != tiles_.constEnd())
                painter.drawImage(it->origin, it->picture);
        }
    }
    // Where the line in progress goes the trail is drawn as it is now, the track picture that
    // the view has drawn under it.
    for (const QPoint &at : std::as_const(liveTiles)) {
        const QRect r = tileRect(at);
        if (!r.intersects(area))
            continue;
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
        trailpainter::paint(painter, record, look, labels);
        painter.restore();
    }
}

qint64 TrailLayer::bytes() const
{
    qint64 sum = 0;
    for (const Tile &t : tiles_)
        sum += t.picture.sizeInBytes();
    return sum;
}

bool TrailLayer::same(const Shown &a, const Shown &b)
{
    // The lists compare by their shared data first: a frame of a run costs no comparing.
    return a.ground == b.ground && a.groundSize == b.groundSize && a.faded == b.faded &&
           a.selectedLine == b.selectedLine && a.lastStretchLive == b.lastStretchLive &&
           a.steps == b.steps && a.labels == b.labels;
}

void TrailLayer::keep(const QImage &ground, const Shown &now, const RunRecord &record,
                      const trailpainter::Look &look, const trailpainter::Layout &labels)
{
    QSet<QPoint> wanted = reached(now);
    const QRect picture(QPoint(0, 0), now.groundSize);
    wanted.removeIf([&](const QPoint &at) {
        return !QRect(at * tileSide, QSize(tileSide, tileSide)).intersects(picture);
    });
    QSet<QPoint> redraw;
    if (!shown_ || shown_->ground != now.ground || shown_->groundSize != now.groundSize ||
        shown_->faded != now.faded) {
        tiles_.clear();
        redraw = wanted;
    } else {
        redraw = changed(*shown_, now) & wanted;
        for (auto it = tiles_.begin(); it != tiles_.end();) {
            if (wanted.contains(it.key()))
                ++it;
            else
                it = tiles_.erase(it);
        }
        for (const QPoint &at : wanted) {
            if (!tiles_.contains(at))
                redraw.insert(at);
        }
    }
    shown_ = now;
    // The tiles are of the picture's own kind, as the view draws it: the trail comes out on
    // them as it would on the view.
    for (const QPoint &at : std::as_const(redraw)) {
        const QRect r = tileRect(at);
        QImage tile = ground.copy(r).convertToFormat(QImage::Format_RGB32);
        {
            QPainter p(&tile);
            p.translate(-r.topLeft());
            p.setClipRect(r);
            trailpainter::paint(p, record, look, labels, trailpainter::Part::WithoutLiveStretch);
        }
        tiles_.insert(at, Tile{r.topLeft(), std::move(tile)});
        ++tilesDrawn_;
    }
}

namespace {

/// The stretch of the step at `index` as the tiles hold it: the line in progress's is drawn live.
std::optional<QLineF> keptStretch(const QList<RunStep> &steps, qsizetype index, bool lastLive)
{
    if (lastLive && index + 1 == steps.size())
        return std::nullopt;
    return trailpainter::stretchOf(steps[index]);
}

} // namespace

QSet<QPoint> TrailLayer::reached(const Shown &shown) const
{
    QSet<QPoint> tiles;
    for (qsizetype i = 0; i < shown.steps.size(); ++i) {
        if (const auto stretch = keptStretch(shown.steps, i, shown.lastStretchLive))
            addStretch(tiles, *stretch);
        addRect(tiles, trailpainter::signCover(shown.steps[i]));
    }
    for (const trailpainter::Label &l : shown.labels)
        addRect(tiles, trailpainter::labelCover(l));
    return tiles;
}

QSet<QPoint> TrailLayer::changed(const Shown &was, const Shown &now) const
{
    QSet<QPoint> tiles;
    const auto addStep = [&](const Shown &s, qsizetype i) {
        if (i >= s.steps.size())
            return;
        if (const auto stretch = keptStretch(s.steps, i, s.lastStretchLive))
            addStretch(tiles, *stretch);
        addRect(tiles, trailpainter::signCover(s.steps[i]));
        // A label tells what its step says.
        for (const trailpainter::Label &l : s.labels) {
            if (l.step == i)
                addRect(tiles, trailpainter::labelCover(l));
        }
    };
    const auto selectedIn = [&](const Shown &s, qsizetype i) {
        return s.steps[i].line == s.selectedLine;
    };
    const auto live = [](const Shown &s, qsizetype i) {
        return s.lastStretchLive && i + 1 == s.steps.size();
    };
    for (qsizetype i = 0; i < std::max(was.steps.size(), now.steps.size()); ++i) {
        const bool same = i < was.steps.size() && i < now.steps.size() &&
                          was.steps[i] == now.steps[i] && live(was, i) == live(now, i) &&
                          selectedIn(was, i) == selectedIn(now, i);
        if (!same) {
            addStep(was, i);
            addStep(now, i);
        }
    }
    for (const auto &[from, to] : {std::pair{&was, &now}, std::pair{&now, &was}}) {
        for (const trailpainter::Label &l : from->labels) {
            if (!to->labels.contains(l))
                addRect(tiles, trailpainter::labelCover(l));
        }
    }
    return tiles;
}

void TrailLayer::addStretch(QSet<QPoint> &tiles, const QLineF &stretch) const
{
    // A tile is reached when the stretch passes within its reach of the tile's centre's
    // half-diagonal: a few tiles more than it touches, never fewer.
    const double reach = trailpainter::stretchReach + tileSide * M_SQRT1_2;
    const QRectF box =
        QRectF(stretch.p1(), stretch.p2()).normalized().adjusted(-reach, -reach, reach, reach);
    const int left = std::max(0, int(std::floor(box.left() / tileSide)));
    const int top = std::max(0, int(std::floor(box.top() / tileSide)));
    for (int y = top; y <= int(std::floor(box.bottom() / tileSide)); ++y) {
        for (int x = left; x <= int(std::floor(box.right() / tileSide)); ++x) {
            const QPointF centre((x + 0.5) * tileSide, (y + 0.5) * tileSide);
            if (distance(centre, stretch) <= reach)
                tiles.insert(QPoint(x, y));
        }
    }
}

void TrailLayer::addRect(QSet<QPoint> &tiles, const QRectF &rect) const
{
    if (rect.isEmpty())
        return;
    const int left = std::max(0, int(std::floor(rect.left() / tileSide)));
    const int top = std::max(0, int(std::floor(rect.top() / tileSide)));
    for (int y = top; y <= int(std::floor(rect.bottom() / tileSide)); ++y) {
        for (int x = left; x <= int(std::floor(rect.right() / tileSide)); ++x)
            tiles.insert(QPoint(x, y));
    }
}

QRect TrailLayer::tileRect(QPoint tile) const
{
    const QSize size = shown_ ? shown_->groundSize : QSize();
    return QRect(tile * tileSide, QSize(tileSide, tileSide)) & QRect(QPoint(0, 0), size);
}
