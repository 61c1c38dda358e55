/*
 * Paints a framed panel in one colour and turns a left click on it, or certain keys, into
 * clicked(). The setters for the look store it and ask for a repaint; paintEvent() then works
 * inwards from the widget's edge. Press and release both go through the ClickTracker, which
 * accepts a release only after a left press.
 */
#include "app/widgets/bevelpanel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

BevelPanel::BevelPanel(QWidget *parent) : QWidget(parent)
{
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

void BevelPanel::setKeyClicks(bool on)
{
    keyClicks_ = on;
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void BevelPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect r = rect();
    if (singleBorder_) {
        painter.setPen(palette().color(QPalette::Shadow));
        // drawRect() with a one-pixel pen reaches one pixel beyond the width and height, so the
        // right and bottom edges would otherwise fall outside the widget.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    for (const Bevel b : {outer_, inner_}) {
        if (b == Bevel::None)
            continue;
        qDrawShadePanel(&painter, r, palette(), b == Bevel::Lowered, bevelWidth_);
        // The next bevel starts inside this one: with a border and width 2, the outer begins at
        // pixel 1, the inner at 3.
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

void BevelPanel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool clickKey = key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter ||
                          key == Qt::Key_Space;
    // Enter on the number pad carries KeypadModifier, which must not make it count as a
    // combination.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (keyClicks_ && hasFocus() && clickKey && plain) {
        event->accept();
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}
