#pragma once

#include <QTableView>

/// A table whose first column stays put while the others scroll sideways: a second view of the
/// same model lies over the first column and scrolls only up and down, with the table. Both
/// share the selection; a double click, an activation and a sort on either are the table's.
class FrozenTable : public QTableView
{
    Q_OBJECT

public:
    explicit FrozenTable(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    /// The view over the first column.
    QTableView *frozen() const { return frozen_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

private:
    void placeFrozen();
    void showOnlyFirstColumn();

    QTableView *frozen_;
};
