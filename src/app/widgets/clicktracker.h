#pragma once

#include <QMouseEvent>
#include <QRect>

/// A click as the user means it: the left button pressed on a widget and released on it.
/// Widgets that report clicks feed it their press and release events.
class ClickTracker
{
public:
    void press(QMouseEvent *event)
    {
        pressed_ = event->button() == Qt::LeftButton;
        event->accept();
    }

    /// True when this release completes a click inside `area`.
    bool release(QMouseEvent *event, const QRect &area)
    {
        const bool click = pressed_ && event->button() == Qt::LeftButton &&
                           area.contains(event->position().toPoint());
        pressed_ = false;
        event->accept();
        return click;
    }

private:
    bool pressed_ = false;
};
