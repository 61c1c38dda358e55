#pragma once

#include <QFrame>

class QLabel;

/// A card in the middle of the track area with a text the pupil is to read first: the task of a
/// track file as it opens (or from "Uppgift"), its hint from "Ledtråd". A click or a key
/// anywhere in the window closes it; that click or key does nothing else.
class TaskCover : public QFrame
{
    Q_OBJECT

public:
    explicit TaskCover(QWidget *trackArea);

    /// Shows `text` under `heading` ("Uppgift", "Ledtråd") over the track area.
    void present(const QString &heading, const QString &text);
    QString heading() const;
    QString text() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void centre();

    QLabel *heading_;
    QLabel *text_;
};
