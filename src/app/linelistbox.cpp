#include "app/linelistbox.h"

#include "app/lines.h"

#include <QMouseEvent>

LineListBox::LineListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void LineListBox::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit userClicked();
}

void LineListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = lines::selected(this);
    QListWidget::keyPressEvent(event);
    if (lines::selected(this) != before)
        emit userClicked();
}
