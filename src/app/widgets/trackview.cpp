/*
 * Paints the five pictures in one widget and turns its mouse events into signals in picture
 * coordinates. Painting walks `pictures_` from first to last and hit testing walks it from last to
 * first, so the picture drawn last is the first to catch the pointer. A press that counts sets
 * `banaHeld_`, which keeps moves and releases reported after the pointer has left the track
 * picture, until no button is down.
 */
#include "app/widgets/trackview.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TrackView::TrackView(QWidget *parent) : QWidget(parent)
{
    using Sizing = TrackPicture::Sizing;
    // The order here is the stacking order and also the index behind the accessors in the header:
    // the stretched picture must stay at index 2 to be `Krock()`.
    pictures_ = {std::make_unique<TrackPicture>(*this, Sizing::ToPicture),
                 std::make_unique<TrackPicture>(*this, Sizing::ToPicture),
                 std::make_unique<TrackPicture>(*this, Sizing::Stretch),
                 std::make_unique<TrackPicture>(*this, Sizing::ToPicture),
                 std::make_unique<TrackPicture>(*this, Sizing::ToPicture)};
    // Without tracking Qt sends moves only while a button is down, and the cursor would not follow
    // a free pointer.
    setMouseTracking(true);
    setAutoFillBackground(true);
}

TrackView::~TrackView() = default;

void TrackView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    for (const auto &p : pictures_) {
        p->paint(painter, exposed);
        if (p.get() == &bana())
            paintOverlay(painter, Layer::UnderTruck, exposed);
    }
    paintOverlay(painter, Layer::OnTop, exposed);
}

void TrackView::paintOverlay(QPainter &painter, Layer layer, const QRect &exposed)
{
    const auto &paint = overlays_[static_cast<size_t>(layer)];
    if (!paint || !bana().isVisible())
        return;
    painter.save();
    // Clipped before the translation, so still in widget coordinates. With `bana` at (-300, -100),
    // the overlay's point (320, 150) then lands at (20, 50).
    painter.setClipRect(exposed & bana().geometry());
    painter.translate(bana().geometry().topLeft());
    paint(painter);
    painter.restore();
}

void TrackView::setOverlay(Layer layer, std::function<void(QPainter &)> paint)
{
    overlays_[static_cast<size_t>(layer)] = std::move(paint);
    update();
}

const TrackPicture *TrackView::pictureAt(QPoint pos) const
{
    for (auto it = pictures_.rbegin(); it != pictures_.rend(); ++it) {
        const TrackPicture &p = **it;
        if (p.isVisible() && p.geometry().contains(pos))
            return &p;
    }
    return nullptr;
}

void TrackView::refreshCursor()
{
    const TrackPicture *p = pictureAt(mapFromGlobal(QCursor::pos()));
    const Qt::CursorShape shape = p ? p->cursor() : Qt::ArrowCursor;
    if (cursor().shape() != shape)
        setCursor(shape);
}

void TrackView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The right button measures from the truck: a press on the truck, a barrier or the crash
    // picture is a press on the track under them.
    const bool onTrack = event->button() == Qt::RightButton
                             ? bana().isVisible() && bana().geometry().contains(pos)
                             : pictureAt(pos) == &bana();
    if (!onTrack)
        return;
    banaHeld_ = true;
    emit banaPressed(onBana(pos), event->button());
}

void TrackView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const TrackPicture *under = pictureAt(pos);
    const Qt::CursorShape shape = under ? under->cursor() : Qt::ArrowCursor;
    if (cursor().shape() != shape)
        setCursor(shape);
    if (banaHeld_ || under == &bana())
        emit banaMoved(onBana(pos));
}

void TrackView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!banaHeld_)
        return;
    // `buttons()` holds what is still down after this release: with two buttons pressed, the first
    // release keeps the hold and the second ends it.
    if (event->buttons() == Qt::NoButton)
        banaHeld_ = false;
    emit banaReleased(onBana(event->position().toPoint()), event->button());
}
