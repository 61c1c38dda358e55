/*
 * Passes press and release to a ClickTracker and emits clicked() when the release completes a
 * click within the label.
 */
#include "app/widgets/clicklabel.h"

#include <QMouseEvent>

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent) {}

ClickLabel::ClickLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    click_.press(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (click_.release(event, rect()))
        emit clicked();
}
