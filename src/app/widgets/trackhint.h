#pragma once

#include <QLabel>

/// The text in the middle of the track area while no track is on view: before the first track
/// choice, and while game mode keeps a locked track's pictures hidden. It tells the pupil where
/// tracks are chosen and keeps itself centred in the track area as that changes size.
class TrackHint : public QLabel
{
    Q_OBJECT

public:
    explicit TrackHint(QWidget *trackArea);

    static QString text() { return QStringLiteral("Välj en bana i menyn Arkiv → Välj övning."); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void centre();
};
