#pragma once

#include <QImage>
#include <QPixmap>
#include <QRect>

class QPainter;
class TrackView;

/// One positioned picture of the track area (`bana`, `Bil`, `Krock`, `Bom1`, `bom2`): a place in
/// client coordinates of the track area, a size, a picture and a visibility. Every change
/// repaints only the rectangles it leaves and enters, so the truck can move smoothly over a
/// large track picture.
class TrackPicture
{
public:
    /// ToPicture: the view takes the size of every picture it is given. Stretch: the picture
    /// is drawn stretched to whatever size the view has.
    enum class Sizing
    {
        ToPicture,
        Stretch
    };

    TrackPicture(TrackView &view, Sizing sizing);
    TrackPicture(const TrackPicture &) = delete;
    TrackPicture &operator=(const TrackPicture &) = delete;

    int left() const { return rect_.x(); }
    int top() const { return rect_.y(); }
    int width() const { return rect_.width(); }
    int height() const { return rect_.height(); }
    QRect geometry() const { return rect_; }
    bool isVisible() const { return visible_; }
    const QImage &picture() const { return image_; }
    Qt::CursorShape cursor() const { return cursor_; }

    void setLeft(int left);
    void setTop(int top);
    void move(int left, int top);
    void setWidth(int width);
    void setHeight(int height);
    void resize(int width, int height);
    void setGeometry(const QRect &rect);
    /// A null picture shows nothing and leaves the size as it was.
    void setPicture(const QImage &picture);
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    /// The cursor while the pointer is over this picture (and no picture above it).
    void setCursor(Qt::CursorShape shape);

    /// Draws the picture; the view calls it in stacking order.
    void paint(QPainter &painter, const QRect &exposed) const;

private:
    void repaint(const QRect &old);

    TrackView &view_;
    Sizing sizing_;
    QRect rect_;
    QImage image_;
    QPixmap pixmap_; // the picture as the screen wants it, made once per picture
    bool visible_ = true;
    Qt::CursorShape cursor_ = Qt::ArrowCursor;
};
