/*
 * Lays a second table view over the first column of the main one and keeps the two in step through
 * connections made in the constructor. Row heights, the width of column 0, the scroll position and
 * the sort indicator go from the table to the overlay; scrolling, clicks and sort requests come
 * back. The overlay has nothing to show until setModel() has handed it the model and the table's
 * selection model. placeFrozen() works out its geometry again after a resize, a new width of
 * column 0 or a new model.
 */
#include "app/classview/frozentable.h"

#include <QHeaderView>
#include <QScrollBar>

FrozenTable::FrozenTable(QWidget *parent) : QTableView(parent), frozen_(new QTableView(this))
{
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->horizontalHeader()->setSectionsClickable(true);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both views have to scroll by pixel, because their scroll bars exchange raw values, and a
    // value counted in rows would be another offset in the other view.
    frozen_->setVerticalScrollMode(ScrollPerPixel);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setEditTriggers(NoEditTriggers);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    // The viewport and the overlay are both children of the table; this stacking order is what
    // makes the overlay cover column 0.
    viewport()->stackUnder(frozen_);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                if (section == 0) {
                    frozen_->setColumnWidth(0, size);
                    placeFrozen();
                }
            });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { frozen_->setRowHeight(section, size); });
    // This pair of connections does not loop for ever: setValue() with the value a bar already has
    // emits no valueChanged().
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(frozen_, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
    connect(frozen_, &QAbstractItemView::activated, this, &QAbstractItemView::activated);
    connect(frozen_, &QAbstractItemView::clicked, this, &QAbstractItemView::clicked);

    // One sort order, shown on both headers; a click on either sorts the table.
    connect(frozen_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const QHeaderView *header = horizontalHeader();
        const Qt::SortOrder order = header->sortIndicatorSection() == section &&
                                            header->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        // This moves the table's own sort indicator, and the sortIndicatorChanged() connection
        // below then copies it to the overlay's header.
        sortByColumn(section, order);
    });
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int section, Qt::SortOrder order) {
                frozen_->horizontalHeader()->setSortIndicatorShown(true);
                frozen_->horizontalHeader()->setSortIndicator(section, order);
            });
}

void FrozenTable::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    frozen_->setModel(model);
    // Setting a model gives each view a selection model of its own, so the table's is shared only
    // after both calls.
    frozen_->setSelectionModel(selectionModel());
    if (model) {
        connect(model, &QAbstractItemModel::columnsInserted, this,
                &FrozenTable::showOnlyFirstColumn);
        connect(model, &QAbstractItemModel::modelReset, this, &FrozenTable::showOnlyFirstColumn);
    }
    showOnlyFirstColumn();
    frozen_->show();
    placeFrozen();
}

void FrozenTable::showOnlyFirstColumn()
{
    const int columns = model() ? model()->columnCount() : 0;
    for (int c = 1; c < columns; ++c)
        frozen_->setColumnHidden(c, true);
    frozen_->setColumnWidth(0, columnWidth(0));
    frozen_->setSelectionBehavior(selectionBehavior());
    frozen_->setSelectionMode(selectionMode());
}

void FrozenTable::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placeFrozen();
}

void FrozenTable::placeFrozen()
{
    // The overlay starts to the right of the row header, inside the frame. With a header 25 high
    // and a viewport of 300 it is 325 high, so its rows line up with the table's.
    const int left = (verticalHeader()->isVisible() ? verticalHeader()->width() : 0) + frameWidth();
    frozen_->setGeometry(left, frameWidth(), columnWidth(0),
                         viewport()->height() + horizontalHeader()->height());
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
}

QModelIndex FrozenTable::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // A cell that would go under the first column is scrolled out from under it.
    if (cursorAction == MoveLeft && current.column() > 0 &&
        visualRect(current).topLeft().x() < frozen_->columnWidth(0)) {
        // With a first column 100 wide and the cell at x = 60, the bar goes back by 40 and the
        // cell lands at x = 100, flush with the overlay's edge.
        const int to = horizontalScrollBar()->value() + visualRect(current).topLeft().x() -
                       frozen_->columnWidth(0);
        horizontalScrollBar()->setValue(to);
    }
    return current;
}

void FrozenTable::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // Never sideways to the first column, which is always in sight: only up or down.
    if (index.column() > 0 || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // The column just right of the overlay lends its place, so that the base class is not sent to
    // column 0 far to the left. columnAt() gives -1 when there is no column there, and then the
    // index itself is used.
    const int shown = columnAt(frozen_->columnWidth(0) + 1);
    QTableView::scrollTo(shown > 0 ? index.siblingAtColumn(shown) : index, hint);
}
