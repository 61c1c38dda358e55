/*
 * Draws a panel with an optional one-pixel border and up to two nested bevels, and reports clicks.
 * The setters store the look and ask for a repaint; a press is handed to click_, which decides at
 * the release whether clicked is emitted.
 */
#include "app/bevelpanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

BevelPanel::BevelPanel(QWidget *parent) : QWidget(parent)
{
    // Lets Qt fill the widget with the palette's Window colour before paintEvent, which is how
    // setColor shows without being painted here.
    setAutoFillBackground(true);
}

void BevelPanel::setBevels(Bevel outer, Bevel inner, int width)
{
    outer_ = outer;
    inner_ = inner;
    bevelWidth_ = width;
    update();
}

void BevelPanel::setSingleBorder(bool on)
{
    singleBorder_ = on;
    update();
}

void BevelPanel::setColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

QColor BevelPanel::color() const
{
    return palette().color(QPalette::Window);
}

void BevelPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect r = rect();
    if (singleBorder_) {
        painter.setPen(palette().color(QPalette::Shadow));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so without
        // the -1 its right and bottom edges would fall outside the widget.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    // Drawn from the outside in, with r shrunk after each bevel. With the border on and a width of
    // 2, the outer bevel starts 1 pixel in and the inner one 3; a bevel of None takes no room.
    for (const Bevel b : {outer_, inner_}) {
        if (b == Bevel::None)
            continue;
        qDrawShadePanel(&painter, r, palette(), b == Bevel::Lowered, bevelWidth_);
        r.adjust(bevelWidth_, bevelWidth_, -bevelWidth_, -bevelWidth_);
    }
}

void BevelPanel::mousePressEvent(QMouseEvent *event)
{
    click_.press(event);
}

void BevelPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (click_.release(event, rect()))
        emit clicked();
}
