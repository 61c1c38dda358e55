#pragma once

#include <QListWidget>

/// The instruction list. It tells when the user picks a line, with the mouse or the keys, but
/// stays silent when the program moves the selection (the runner selects every line it runs).
class LineListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit LineListBox(QWidget *parent = nullptr);

signals:
    void userClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
