#pragma once

#include <QListWidget>

/// The instruction list. It tells when the user picks a line, with the mouse or the keys, but
/// stays silent when the program moves the selection (the runner selects every line it runs).
/// Once a line is selected the user can only choose another one: a click on the empty part of
/// the list or a Ctrl+click does not leave the list without a selection while the buttons that
/// act on the selected line stay enabled.
class LineListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit LineListBox(QWidget *parent = nullptr);

signals:
    void userClicked();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
