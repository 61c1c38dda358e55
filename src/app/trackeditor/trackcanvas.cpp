/*
 * Shows a track and turns mouse gestures into edits of its document. The mouse handlers convert
 * widget points to picture points and call press, drag and release, which go by tool_ and share
 * pressed_, button_, pressAt_, lastAt_ and grab_. The document's signals lead back to a repaint,
 * of the dirty part for the mask and of the whole view for the rest. paintEvent draws in picture
 * coordinates, with the painter scaled by scale_. The right button measures with the ruler under
 * every tool and leaves the document alone.
 */
#include "app/trackeditor/trackcanvas.h"

#include "app/aids/rulerpainter.h"
#include "app/trackeditor/trackdocument.h"
#include "core/engine/probes.h"
#include "core/engine/ruler.h"
#include "core/engine/whereabouts.h"
#include "core/track/barrier.h"
#include "core/track/barrierlook.h"
#include "core/track/maskpaint.h"
#include "paper/trailpainter.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

TrackCanvas::TrackCanvas(TrackDocument &document, QString dataDir, QWidget *parent)
    : QWidget(parent), doc_(document), dataDir_(std::move(dataDir)), ground_(maskpaint::road)
{
    // paintEvent fills all of the exposed area itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    barrierSize_ = picture(barrier::frameName(barrier::highest)).size();
    setMouseTracking(true); // for the truck's outline while goal is painted
    connect(&doc_, &TrackDocument::maskChanged, this, &TrackCanvas::maskChanged);
    // Anything else that changed (the truck, a barrier) is small: the whole view is drawn again.
    connect(&doc_, &TrackDocument::changed, this, [this] {
        // While a painting tool is pressed, the dirty parts from maskChanged carry the view and a
        // full redraw is held back. The truck and the barriers move during their drag and need it
        // at once.
        if (!pressed_ || tool_ == Tool::Start || tool_ == Tool::Barrier1 || tool_ == Tool::Barrier2)
            updateAll();
    });
    resize(sizeHint());
}

QSize TrackCanvas::sizeHint() const
{
    const QSize s = doc_.track().picture.size();
    // Rounded up so that a partial last pixel has room: 641 wide at scale 0.5 gives 321.
    return QSize(int(std::ceil(s.width() * scale_)), int(std::ceil(s.height() * scale_)));
}

void TrackCanvas::setMaskShown(bool shown)
{
    maskShown_ = shown;
    updateAll();
}

void TrackCanvas::setScale(double scale)
{
    scale_ = std::clamp(scale, 0.125, 4.0);
    resize(sizeHint());
    updateAll();
}

void TrackCanvas::setRecord(const std::optional<RunRecord> &record)
{
    record_ = record;
    updateAll();
}

QPoint TrackCanvas::truckCentre(const TrackData &track)
{
    // The start lies half a truck picture right of and below the centre: with a picture of 60 by
    // 40, the start (200, 100) has its centre at (170, 80).
    const QSize size = whereabouts::pictureSize(track.startDir);
    return track.start - QPoint(size.width() / 2, size.height() / 2);
}

QPoint TrackCanvas::startFor(QPoint centre, int heading)
{
    // The inverse of truckCentre. Both halve with the same integer division, so going there and
    // back is exact for odd sizes too, as long as the heading is the same.
    const QSize size = whereabouts::pictureSize(heading);
    return centre + QPoint(size.width() / 2, size.height() / 2);
}

QRect TrackCanvas::draftStart(const TrackData &track)
{
    // 24 pixels on each side of the centre pixel make 49: the centre (170, 80) gives x from 146 to
    // 194.
    return QRect(truckCentre(track) - QPoint(24, 24), QSize(49, 49));
}

QList<QPoint> TrackCanvas::probesOnWall(const TrackData &track)
{
    const QSize size = whereabouts::pictureSize(track.startDir);
    // The probes' offsets count from the top left of the truck's picture, so half the size comes
    // off the centre once more.
    const QPoint origin = truckCentre(track) - QPoint(size.width() / 2, size.height() / 2);
    QList<QPoint> out;
    for (const QPoint offset : probes::lookup(probes::memoLines(), track.startDir)) {
        const probes::Ground g = probes::groundAt(track.mask, origin + offset);
        // A probe off the mask counts as one on wall, so a start too near the edge is marked as
        // well.
        if (g == probes::Ground::Wall || g == probes::Ground::Outside)
            out << origin + offset;
    }
    return out;
}

QPolygon TrackCanvas::truckOutline(QPoint centre, int heading)
{
    const QSize size = whereabouts::pictureSize(heading);
    // The same origin as in probesOnWall, but for any centre: goalOutline passes the pointer's
    // place.
    const QPoint origin = centre - QPoint(size.width() / 2, size.height() / 2);
    QPolygon outline;
    // The probes lie around the truck in order, so they are its outline as the rules see it.
    for (const QPoint offset : probes::lookup(probes::memoLines(), heading))
        outline << origin + offset;
    return outline;
}

std::optional<QPolygon> TrackCanvas::goalOutline() const
{
    const bool painting = tool_ == Tool::Brush || tool_ == Tool::Line || tool_ == Tool::Rectangle ||
                          tool_ == Tool::Fill;
    // The alpha byte is left out of the comparison. The eraser is not among the painting tools
    // above, as it puts down wall whatever ground_ is.
    if (!hover_ || !painting || (ground_ & 0xFFFFFFu) != (maskpaint::goal & 0xFFFFFFu))
        return std::nullopt;
    return truckOutline(*hover_, doc_.track().startDir);
}

void TrackCanvas::hover(std::optional<QPoint> p)
{
    hover_ = p;
    updateOutline();
}

void TrackCanvas::updateOutline()
{
    // Where it was and where it is now; a few pixels more for the pen and the probes' dots.
    if (!outlineShown_.isEmpty())
        updatePicture(outlineShown_);
    const std::optional<QPolygon> outline = goalOutline();
    // Remembered so that the next call can erase this outline; an empty rectangle means there is
    // none to erase.
    outlineShown_ = outline ? outline->boundingRect().adjusted(-6, -6, 6, 6) : QRect();
    if (!outlineShown_.isEmpty())
        updatePicture(outlineShown_);
}

QPoint TrackCanvas::toPicture(QPoint widgetPos) const
{
    // floor and not the cast alone, which rounds towards zero: at scale 2 the widget's x -1
    // becomes -1, off the picture, where the cast would give 0.
    return QPoint(int(std::floor(widgetPos.x() / scale_)), int(std::floor(widgetPos.y() / scale_)));
}

QRect TrackCanvas::toWidget(const QRect &r) const
{
    // Rounded outwards, with a pixel to spare, so that a repaint leaves no old edge behind. The +
    // 1 reaches the far side of the last pixel: at scale 0.5 the pixels 3 to 5 give 1 to 3, and 0
    // to 4 with the margin.
    return QRect(QPoint(int(std::floor(r.left() * scale_)), int(std::floor(r.top() * scale_))),
                 QPoint(int(std::ceil((r.right() + 1) * scale_)),
                        int(std::ceil((r.bottom() + 1) * scale_))))
        .adjusted(-1, -1, 1, 1);
}

void TrackCanvas::updatePicture(const QRect &pictureRect)
{
    update(toWidget(pictureRect));
}

void TrackCanvas::updateAll()
{
    // sizeHint follows the document's picture, so the widget is fitted again if that has got
    // another size.
    if (size() != sizeHint())
        resize(sizeHint());
    update();
}

void TrackCanvas::maskChanged(const QRect &dirty)
{
    // A change as large as the mask takes the way that also checks the widget's size.
    if (dirty.size() == doc_.track().mask.size())
        updateAll();
    else
        updatePicture(dirty);
}

const QImage &TrackCanvas::picture(const QString &fileName)
{
    auto it = pictures_.find(fileName);
    // Read at the first use and kept. A file that cannot be read is kept as a null image and not
    // tried again.
    if (it == pictures_.end())
        it = pictures_.insert(fileName, QImage(dataDir_ + fileName));
    return *it;
}

QRect TrackCanvas::truckRect(const TrackData &track) const
{
    const QSize size = whereabouts::pictureSize(track.startDir);
    return QRect(truckCentre(track) - QPoint(size.width() / 2, size.height() / 2), size);
}

QRect TrackCanvas::barrierRect(int index) const
{
    const TrackData &t = doc_.track();
    // The null rectangle contains no point and is not valid; press and drag rely on that for a
    // barrier not yet put out.
    if (index >= t.barriers.size())
        return {};
    // The size of the barrier's picture; the built-in one's while it cannot be read.
    const QSize size = barrierSize_.isValid() ? barrierSize_ : QSize(209, 33);
    return barrierlook::drawnRect(t.barriers[index], size);
}

QString TrackCanvas::strokeName() const
{
    switch (tool_) {
    case Tool::Eraser:
        return QStringLiteral("Sudd");
    case Tool::Line:
        return QStringLiteral("Linje");
    case Tool::Rectangle:
        return QStringLiteral("Rektangel");
    case Tool::Fill:
        return QStringLiteral("Hink");
    // Asked for only by the painting tools, which leaves the brush here.
    default:
        return QStringLiteral("Pensel");
    }
}

void TrackCanvas::paintStroke(QPoint from, QPoint to)
{
    // ground_ itself is left as it is, so the brush has its ground back after the eraser.
    const QRgb colour = tool_ == Tool::Eraser ? maskpaint::wall : ground_;
    doc_.strokePaint(maskpaint::strokeBounds(from, to, brushSize_),
                     [&](QImage &mask) { maskpaint::stroke(mask, from, to, brushSize_, colour); });
}

void TrackCanvas::press(QPoint p, Qt::MouseButton button)
{
    // Set before the tools act, since drag, which press calls for the truck and the barriers, does
    // nothing without it.
    pressed_ = true;
    button_ = button;
    pressAt_ = lastAt_ = p;
    if (button == Qt::RightButton) {
        // Asked once per press, so the ruler keeps its starting point through the drag. Without
        // one nothing is drawn or measured.
        if (rulerFrom)
            rulerFrom_ = rulerFrom();
        rulerTo_ = p;
        update();
        return;
    }
    const TrackData &t = doc_.track();
    switch (tool_) {
    case Tool::Picker:
        if (t.picture.rect().contains(p))
            emit colourPicked(t.picture.pixel(p) | 0xFF000000u);
        break;
    case Tool::Brush:
    case Tool::Eraser:
        doc_.beginStroke();
        paintStroke(p, p);
        break;
    case Tool::Line:
    case Tool::Rectangle:
        // The mask is left alone until the release; the drag only shows a preview.
        break;
    case Tool::Fill: {
        doc_.beginStroke();
        // A fill may reach anywhere, so the whole mask is given as the part that may change.
        doc_.strokePaint(t.mask.rect(), [&](QImage &mask) { maskpaint::fill(mask, p, ground_); });
        doc_.endStroke(strokeName());
        // The gesture ends here: the drag and release that follow return at once.
        pressed_ = false;
        break;
    }
    case Tool::Start: {
        // Parts this drag from the moves before it, so that it becomes a step of its own.
        doc_.breakMerge();
        const QPoint centre = truckCentre(t);
        grab_ = truckRect(t).contains(p) ? p - centre : QPoint();
        drag(p);
        break;
    }
    case Tool::Barrier1:
    case Tool::Barrier2: {
        const int index = tool_ == Tool::Barrier1 ? 0 : 1;
        if (index == 1 && t.barriers.isEmpty()) {
            emit refused(QStringLiteral("Sätt ut bom 1 först."));
            // Without this a drag would append the barrier at place 0 of the empty list, as
            // barrier 1.
            pressed_ = false;
            return;
        }
        doc_.breakMerge();
        const QRect r = barrierRect(index);
        // Held where it was grabbed; a barrier put out anew is held by its middle.
        const QSize size = barrierSize_.isValid() ? barrierSize_ : QSize(209, 33);
        grab_ = r.contains(p) ? p - r.topLeft() : QPoint(size.width() / 2, size.height() / 2);
        drag(p);
        break;
    }
    }
}

void TrackCanvas::drag(QPoint p)
{
    if (!pressed_)
        return;
    // Taken before lastAt_ moves on: the stroke joins the last point to this one, so a fast
    // pointer leaves no gaps.
    const QPoint from = lastAt_;
    lastAt_ = p;
    if (button_ == Qt::RightButton) {
        rulerTo_ = p;
        update();
        return;
    }
    const QRect inside = doc_.track().picture.rect();
    switch (tool_) {
    case Tool::Brush:
    case Tool::Eraser:
        paintStroke(from, p);
        break;
    case Tool::Line:
    case Tool::Rectangle:
        update();
        break;
    case Tool::Start: {
        const QPoint centre(std::clamp(p.x() - grab_.x(), 0, inside.right()),
                            std::clamp(p.y() - grab_.y(), 0, inside.bottom()));
        // The start is clamped after the centre because it lies further right and down. On a
        // picture 640 wide with a truck 60 wide, the centre 639 gives the start 669, which is
        // brought back to 639 and so puts the centre at 609.
        const QPoint start = startFor(centre, doc_.track().startDir);
        doc_.edit(QStringLiteral("Flytta lastbilen"), &TrackData::start,
                  QPoint(std::clamp(start.x(), 0, inside.right()),
                         std::clamp(start.y(), 0, inside.bottom())),
                  MergeId::TruckMove);
        break;
    }
    case Tool::Barrier1:
    case Tool::Barrier2: {
        const int index = tool_ == Tool::Barrier1 ? 0 : 1;
        // The pointer holds the picture as drawn; a turned one's corner lies off its drawing.
        const QRect drawn = barrierRect(index);
        const QPoint offset =
            drawn.isValid() ? drawn.topLeft() - doc_.track().barriers[index].corner : QPoint();
        // The pointer less grab_ is where the drawing's top left goes, and taking off the offset
        // turns that into the corner: p (300, 200), grab_ (20, 10) and offset (-5, 8) give (285,
        // 182).
        const QPoint corner(std::clamp(p.x() - grab_.x() - offset.x(), 0, inside.right()),
                            std::clamp(p.y() - grab_.y() - offset.y(), 0, inside.bottom()));
        QList<TrackBarrier> barriers = doc_.track().barriers;
        // press has refused barrier 2 while the list is empty, so a new barrier lands at its own
        // index.
        if (index >= barriers.size())
            barriers.append(TrackBarrier{corner, index == 0 ? 10 : 25});
        else
            barriers[index].corner = corner;
        doc_.edit(QStringLiteral("Flytta bom %1").arg(index + 1), &TrackData::barriers, barriers,
                  MergeId::BarrierMove);
        break;
    }
    default:
        break;
    }
}

void TrackCanvas::release(QPoint p)
{
    if (!pressed_)
        return;
    // Takes in the last stretch up to p, which no move event need have reported. It must come
    // before pressed_ is cleared, or drag would return at once.
    drag(p);
    pressed_ = false;
    if (button_ == Qt::RightButton) {
        const QStringList lines =
            rulerFrom_ ? ruler::measure(*rulerFrom_, p, false).lines : QStringList();
        // Both ends are cleared before the signal goes out, so its receivers find the ruler
        // already gone.
        rulerTo_.reset();
        rulerFrom_.reset();
        update();
        if (!lines.isEmpty())
            emit rulerReleased(lines, mapToGlobal(toWidget(QRect(p, QSize(1, 1))).center()));
        return;
    }
    switch (tool_) {
    case Tool::Brush:
    case Tool::Eraser:
        doc_.endStroke(strokeName());
        break;
    case Tool::Line:
        // The stroke begins and ends here, so the whole line is one step from the press to the
        // release.
        doc_.beginStroke();
        paintStroke(pressAt_, p);
        doc_.endStroke(strokeName());
        update();
        break;
    case Tool::Rectangle: {
        doc_.beginStroke();
        // The corners may come in any order, depending on which way the pointer was dragged.
        doc_.strokePaint(QRect(pressAt_, p).normalized(),
                         [&](QImage &mask) { maskpaint::rectangle(mask, pressAt_, p, ground_); });
        doc_.endStroke(strokeName());
        update();
        break;
    }
    // The truck and the barriers were already put in place by the drag above.
    default:
        break;
    }
}

void TrackCanvas::mousePressEvent(QMouseEvent *event)
{
    press(toPicture(event->position().toPoint()), event->button());
}

void TrackCanvas::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking sends moves with no button held too; the outline follows them, while drag
    // returns at once.
    hover(toPicture(event->position().toPoint()));
    drag(toPicture(event->position().toPoint()));
}

void TrackCanvas::leaveEvent(QEvent *event)
{
    hover(std::nullopt);
    QWidget::leaveEvent(event);
}

void TrackCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    release(toPicture(event->position().toPoint()));
}

void TrackCanvas::wheelEvent(QWheelEvent *event)
{
    // An ignored wheel event goes on to the parent widget, which can scroll with it.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    // 1.25 and 0.8 are each other's inverse, so a notch in and a notch out give the old scale
    // back, unless setScale's limits cut in.
    setScale(scale_ * (event->angleDelta().y() > 0 ? 1.25 : 0.8));
}

void TrackCanvas::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const TrackData &t = doc_.track();
    // Needed because Qt does not clear an opaque widget, and done before the scaling since the
    // event's rectangle is in widget coordinates.
    p.fillRect(event->rect(), palette().dark());
    p.scale(scale_, scale_);
    // The exposed part in picture coordinates, a pixel wider against rounding and cut to the
    // picture; only this much of the picture and the mask is drawn.
    const QRect area =
        QRect(toPicture(event->rect().topLeft()), toPicture(event->rect().bottomRight()))
            .adjusted(-1, -1, 1, 1) &
        t.picture.rect();
    if (area.isEmpty())
        return;
    p.drawImage(area.topLeft(), t.picture, area);
    if (maskShown_) {
        p.setOpacity(0.5);
        p.drawImage(area.topLeft(), t.mask, area);
        p.setOpacity(1);
    }
    for (int i = 0; i < t.barriers.size(); ++i) {
        const QRect r = barrierRect(i);
        if (!r.intersects(area))
            continue;
        // The stored phase is a place in the cycle, from which comes the phase whose frame is
        // drawn.
        const int phase = barrier::atPlaceInCycle(t.barriers[i].phase).phase;
        p.drawImage(r.topLeft(), barrierlook::drawnFrame(picture(barrier::frameName(phase)),
                                                         t.barriers[i].turned));
        p.setPen(QPen(i == 0 ? QColor(maskpaint::barrier1) : QColor(maskpaint::barrier2), 2,
                      Qt::DashLine));
        p.drawRect(r);
        p.drawText(r.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Bom %1").arg(i + 1));
    }
    if (record_)
        trailpainter::paint(p, *record_, trailpainter::Look{});
    const QRect truck = truckRect(t);
    if (truck.intersects(area)) {
        p.drawImage(truck.topLeft(), picture(probes::truckFileName(t.startDir, false)));
        const QList<QPoint> onWall = probesOnWall(t);
        // A start with a probe on wall or off the mask gets the truck framed in red and each such
        // probe dotted.
        if (!onWall.isEmpty()) {
            p.setPen(QPen(Qt::red, 3));
            p.setBrush(QColor(255, 0, 0, 90));
            p.drawRect(truck);
            for (const QPoint q : onWall)
                p.drawEllipse(QPointF(q), 5, 5);
        }
    }
    // Painted after the truck so that it lies on top; the trail went beneath.
    if (record_)
        trailpainter::paintCrash(p, *record_);
    // The button is checked because a ruler drag under these tools sets pressed_ as well.
    if (pressed_ && button_ == Qt::LeftButton &&
        (tool_ == Tool::Line || tool_ == Tool::Rectangle)) {
        p.setOpacity(0.6);
        const QColor c = QColor(ground_);
        if (tool_ == Tool::Line) {
            p.setPen(QPen(c, brushSize_, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(pressAt_, lastAt_);
        } else {
            p.fillRect(QRect(pressAt_, lastAt_).normalized(), c);
        }
        p.setOpacity(1);
    }
    if (const std::optional<QPolygon> outline = goalOutline()) {
        // The whole truck must stand on the goal: its outline where the pointer is.
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        // A wide white line under the thin dashed green one keeps the outline visible on dark and
        // light ground alike.
        p.setPen(QPen(Qt::white, 3));
        p.drawPolygon(*outline);
        p.setPen(QPen(QColor(0, 110, 0), 1.5, Qt::DashLine));
        p.drawPolygon(*outline);
        p.setPen(QPen(QColor(0, 110, 0), 1));
        p.setBrush(Qt::white);
        for (const QPoint q : *outline)
            p.drawEllipse(QPointF(q), 3, 3);
        p.setBrush(Qt::NoBrush);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    // Drawn last, over everything else, and measured anew at each repaint from the point kept at
    // the press.
    if (rulerTo_ && rulerFrom_) {
        const ruler::Measure m = ruler::measure(*rulerFrom_, *rulerTo_, false);
        rulerpainter::paint(p, QPoint(rulerFrom_->x, rulerFrom_->y), *rulerTo_, m.lines,
                            t.picture.rect());
    }
}
