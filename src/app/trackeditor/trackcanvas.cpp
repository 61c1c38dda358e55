#include "app/trackeditor/trackcanvas.h"

#include "app/aids/rulerpainter.h"
#include "app/trackeditor/trackdocument.h"
#include "core/engine/probes.h"
#include "core/engine/ruler.h"
#include "core/engine/truckpose.h"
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
    setAttribute(Qt::WA_OpaquePaintEvent);
    barrierSize_ = picture(barrier::frameName(barrier::highest)).size();
    setMouseTracking(true); // for the truck's outline while goal is painted
    connect(&doc_, &TrackDocument::maskChanged, this, &TrackCanvas::maskChanged);
    // Anything else that changed (the truck, a barrier) is small: the whole view is drawn again.
    connect(&doc_, &TrackDocument::changed, this, [this] {
        if (!pressed_ || !tool_->paintsMask())
            updateAll();
    });
    setCursor(tool_->cursor());
    resize(sizeHint());
}

void TrackCanvas::setTool(EditorTool &tool)
{
    tool_ = &tool;
    setCursor(tool.cursor());
    updateOutline();
}

QSize TrackCanvas::sizeHint() const
{
    const QSize s = doc_.track().picture.size();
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

std::optional<QPolygon> TrackCanvas::goalOutline() const
{
    if (!hover_ || !tool_->paintsGround() || (ground_ & 0xFFFFFFu) != (maskpaint::goal & 0xFFFFFFu))
        return std::nullopt;
    return truckpose::outline(*hover_, doc_.track().startDir);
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
    outlineShown_ = outline ? outline->boundingRect().adjusted(-6, -6, 6, 6) : QRect();
    if (!outlineShown_.isEmpty())
        updatePicture(outlineShown_);
}

QPoint TrackCanvas::toPicture(QPoint widgetPos) const
{
    return QPoint(int(std::floor(widgetPos.x() / scale_)), int(std::floor(widgetPos.y() / scale_)));
}

QRect TrackCanvas::toWidget(const QRect &r) const
{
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
    if (size() != sizeHint())
        resize(sizeHint());
    update();
}

void TrackCanvas::maskChanged(const QRect &dirty)
{
    if (dirty.size() == doc_.track().mask.size())
        updateAll();
    else
        updatePicture(dirty);
}

QImage TrackCanvas::picture(const QString &fileName)
{
    return pictures_.imageOrNull(dataDir_ + fileName);
}

QSize TrackCanvas::barrierSize() const
{
    // The size of the barrier's picture; the built-in one's while it cannot be read.
    return barrierSize_.isValid() ? barrierSize_ : QSize(209, 33);
}

QRect TrackCanvas::barrierRect(int index) const
{
    const TrackData &t = doc_.track();
    if (index >= t.barriers.size())
        return {};
    return barrierlook::drawnRect(t.barriers[index], barrierSize());
}

void TrackCanvas::press(QPoint p, Qt::MouseButton button)
{
    pressed_ = true;
    button_ = button;
    lastAt_ = p;
    if (button == Qt::RightButton) {
        if (rulerFrom)
            rulerFrom_ = rulerFrom();
        rulerTo_ = p;
        update();
        return;
    }
    pressed_ = tool_->press(*this, p);
}

void TrackCanvas::drag(QPoint p)
{
    if (!pressed_)
        return;
    const QPoint from = lastAt_;
    lastAt_ = p;
    if (button_ == Qt::RightButton) {
        rulerTo_ = p;
        update();
        return;
    }
    tool_->move(*this, from, p);
}

void TrackCanvas::release(QPoint p)
{
    if (!pressed_)
        return;
    drag(p);
    pressed_ = false;
    if (button_ == Qt::RightButton) {
        const QStringList lines =
            rulerFrom_ ? ruler::measure(*rulerFrom_, p, false).lines : QStringList();
        rulerTo_.reset();
        rulerFrom_.reset();
        update();
        if (!lines.isEmpty())
            emit rulerReleased(lines, mapToGlobal(toWidget(QRect(p, QSize(1, 1))).center()));
        return;
    }
    tool_->release(*this, p);
}

void TrackCanvas::mousePressEvent(QMouseEvent *event)
{
    press(toPicture(event->position().toPoint()), event->button());
}

void TrackCanvas::mouseMoveEvent(QMouseEvent *event)
{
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
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    setScale(scale_ * (event->angleDelta().y() > 0 ? 1.25 : 0.8));
}

void TrackCanvas::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const TrackData &t = doc_.track();
    p.fillRect(event->rect(), palette().dark());
    p.scale(scale_, scale_);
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
    const QRect truck = truckpose::pictureRect(t);
    if (truck.intersects(area)) {
        p.drawImage(truck.topLeft(), picture(probes::truckFileName(t.startDir, false)));
        const QList<QPoint> onWall = truckpose::probesOnWall(t);
        if (!onWall.isEmpty()) {
            p.setPen(QPen(Qt::red, 3));
            p.setBrush(QColor(255, 0, 0, 90));
            p.drawRect(truck);
            for (const QPoint q : onWall)
                p.drawEllipse(QPointF(q), 5, 5);
        }
    }
    if (record_)
        trailpainter::paintCrash(p, *record_);
    if (pressed_ && button_ == Qt::LeftButton)
        tool_->paintPreview(p, *this);
    if (const std::optional<QPolygon> outline = goalOutline()) {
        // The whole truck must stand on the goal: its outline where the pointer is.
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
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
    if (rulerTo_ && rulerFrom_) {
        const ruler::Measure m = ruler::measure(*rulerFrom_, *rulerTo_, false);
        rulerpainter::paint(p, QPoint(rulerFrom_->x, rulerFrom_->y), *rulerTo_, m.lines,
                            t.picture.rect());
    }
}
