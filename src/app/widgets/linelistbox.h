#pragma once

#include <QListWidget>
#include <QPersistentModelIndex>

/// The instruction list. It tells when the user picks a line, with the mouse or the keys (an
/// arrow key that moves the selection, Space or Enter on the line with the focus), but
/// stays silent when the program moves the selection (the runner selects every line it runs).
/// Once a line is selected the user can only choose another one: a click on the empty part of
/// the list or a Ctrl+click does not leave the list without a selection while the buttons that
/// act on the selected line stay enabled.
class LineListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit LineListBox(QWidget *parent = nullptr);

    /// Every row is at least this many pixels high.
    void setRowHeight(int pixels);
    int rowHeight() const { return rowHeight_; }

    /// The line the truck is running, marked with an arrow beside it whatever is selected;
    /// -1 for none.
    void setRunningLine(int row);
    int runningLine() const { return runningLine_; }
    /// The line that ended the last run, shown red until the next run or until that line is
    /// changed; -1 for none.
    void setFailedLine(int row);
    /// The failed line's row while it is still shown red, else -1.
    int failedLine() const;

signals:
    void userClicked();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int rowHeight_ = 0;
    int runningLine_ = -1;
    // Follows the line when lines above it come or go; its text tells whether it was changed.
    QPersistentModelIndex failed_;
    QString failedText_;
};
