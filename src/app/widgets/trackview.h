#pragma once

#include "app/widgets/trackpicture.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

/// The track area: the track picture with the truck, the crash picture and the two barriers
/// drawn over it, bottom to top in that order. The pictures are plain positioned pictures, not
/// widgets; all of the program's state stays in the window.
///
/// Mouse events on the track picture (`bana`) are reported in picture coordinates: a press
/// whose topmost picture is the track picture (with the right button: any press over the track
/// picture, the truck and the barriers on it included), every move over it or while the press
/// lasts, and the release of that press.
class TrackView : public QWidget
{
    Q_OBJECT

public:
    explicit TrackView(QWidget *parent = nullptr);
    ~TrackView() override;

    TrackPicture &bana() { return *pictures_[0]; }
    TrackPicture &Bil() { return *pictures_[1]; }
    TrackPicture &Krock() { return *pictures_[2]; }
    TrackPicture &Bom1() { return *pictures_[3]; }
    TrackPicture &bom2() { return *pictures_[4]; }

    /// Shows the cursor of the topmost picture under the pointer.
    void refreshCursor();

    /// Where a drawing of the window goes: on the track picture under the truck, or over
    /// everything.
    enum class Layer
    {
        UnderTruck,
        OnTop
    };
    /// Draws on `layer` with the painter in picture coordinates (the trail of a run, the mark
    /// of a crash). Empty: nothing. Call update() when the drawing changes.
    void setOverlay(Layer layer, std::function<void(QPainter &)> paint);

signals:
    void banaPressed(QPoint picturePos, Qt::MouseButton button);
    void banaMoved(QPoint picturePos);
    void banaReleased(QPoint picturePos, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    /// The topmost visible picture containing `pos`, or nullptr.
    const TrackPicture *pictureAt(QPoint pos) const;
    QPoint onBana(QPoint pos) { return pos - bana().geometry().topLeft(); }

    std::array<std::unique_ptr<TrackPicture>, 5> pictures_;
    std::array<std::function<void(QPainter &)>, 2> overlays_;
    void paintOverlay(QPainter &painter, Layer layer, const QRect &exposed);
    bool banaHeld_ = false;
};
