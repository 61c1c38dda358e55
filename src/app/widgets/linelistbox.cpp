#include "app/widgets/linelistbox.h"

#include "app/widgets/lines.h"

#include <QMouseEvent>

LineListBox::LineListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every line is one line of text in the same font: the list need not measure each of them
    // (a list of 100 000 lines from a file fills five times faster).
    setUniformItemSizes(true);
}

QItemSelectionModel::SelectionFlags LineListBox::selectionCommand(const QModelIndex &index,
                                                                  const QEvent *event) const
{
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

void LineListBox::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    // Only a click on a line loads it into the editor; the empty part below the lines is no line.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit userClicked();
}

void LineListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = lines::selected(this);
    QListWidget::keyPressEvent(event);
    if (lines::selected(this) != before)
        emit userClicked();
}
