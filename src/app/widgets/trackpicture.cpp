/*
 * Keeps a picture as a rectangle in a TrackView rather than as a widget, so it must ask the view
 * for every redraw. The setters for place and size all end in setGeometry(), which passes the old
 * rectangle to repaint() so that both the area left and the area taken are drawn again. The view
 * is held by reference and must outlive its use here.
 */
#include "app/widgets/trackpicture.h"

#include "app/widgets/trackview.h"

#include <QPainter>

TrackPicture::TrackPicture(TrackView &view, Sizing sizing) : view_(view), sizing_(sizing) {}

void TrackPicture::setLeft(int left)
{
    setGeometry(QRect(left, rect_.y(), rect_.width(), rect_.height()));
}

void TrackPicture::setTop(int top)
{
    setGeometry(QRect(rect_.x(), top, rect_.width(), rect_.height()));
}

void TrackPicture::move(int left, int top)
{
    setGeometry(QRect(left, top, rect_.width(), rect_.height()));
}

void TrackPicture::setWidth(int width)
{
    setGeometry(QRect(rect_.x(), rect_.y(), width, rect_.height()));
}

void TrackPicture::setHeight(int height)
{
    setGeometry(QRect(rect_.x(), rect_.y(), rect_.width(), height));
}

void TrackPicture::resize(int width, int height)
{
    setGeometry(QRect(rect_.x(), rect_.y(), width, height));
}

void TrackPicture::setGeometry(const QRect &rect)
{
    if (rect == rect_)
        return;
    const QRect old = rect_;
    rect_ = rect;
    repaint(old);
}

void TrackPicture::setPicture(const QImage &picture)
{
    const QRect old = rect_;
    image_ = picture;
    pixmap_ = picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
    // A null picture keeps the rectangle's size, whatever the sizing.
    if (sizing_ == Sizing::ToPicture && !picture.isNull())
        rect_.setSize(picture.size());
    repaint(old);
}

void TrackPicture::setVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    // Called directly because repaint() skips a hidden picture, and the area must also be redrawn
    // when the picture disappears.
    view_.update(rect_);
    view_.refreshCursor();
}

void TrackPicture::setCursor(Qt::CursorShape shape)
{
    cursor_ = shape;
    view_.refreshCursor();
}

void TrackPicture::paint(QPainter &painter, const QRect &exposed) const
{
    if (!visible_ || pixmap_.isNull() || !rect_.intersects(exposed))
        return;
    // At its own size the picture needs no scaling; otherwise save() and restore() keep the
    // smoothing hint from affecting what is painted next.
    if (rect_.size() == pixmap_.size()) {
        painter.drawPixmap(rect_.topLeft(), pixmap_);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect_, pixmap_);
    painter.restore();
}

void TrackPicture::repaint(const QRect &old)
{
    if (visible_) {
        view_.update(old);
        view_.update(rect_);
    }
    view_.refreshCursor();
}
