#include "app/linelistbox.h"

#include "app/lines.h"

#include <QMouseEvent>

LineListBox::LineListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every line is one line of text in the same font: the list need not measure each of them
    // (a list of 100 000 lines from a file fills five times faster).
    setUniformItemSizes(true);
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
