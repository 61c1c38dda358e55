#pragma once

#include "core/engine/runoutcome.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>

class TaskCover;
class QAction;
class QPushButton;

/// The track's ladder of hints in the window: the button beside the run buttons that offers the
/// next rung after the track's failed runs (hintoffer), the card a press shows the rung on, and
/// "Hjälp" → "Ledtråd" with the rungs opened so far. The rungs opened are the pupil's work: the
/// window hands where they are kept for the track on view.
class HintLadder : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        QPushButton *button = nullptr; ///< placed by the window; shown and named here
        TaskCover *cover = nullptr;
        QAction *menuItem = nullptr; ///< "Hjälp" → "Ledtråd"
        std::function<void(const QString &)> tell; ///< to a screen reader
    };
    /// Where the track on view keeps its rungs opened: read and written through these.
    struct Opened
    {
        std::function<int()> get;
        std::function<void(int)> set;
    };

    explicit HintLadder(Parts parts);

    /// Whether the settings let hints be offered.
    void setAllowed(bool allowed);
    /// The window shows a track: its ladder, its failed runs before the offer, the key its
    /// failed runs are counted under this session, and its rungs opened.
    void trackShown(const QStringList &ladder, int hintAfter, const QString &key, Opened opened);
    /// A run on the track on view ended.
    void runEnded(RunOutcome outcome, bool demonstration);
    /// Another pupil's work (a file opened): no failed runs counted yet.
    void forgetFailures();
    /// The button: the next rung on the card, told to a screen reader, and counted.
    void press();

signals:
    /// A rung was opened: the pupil's work changed.
    void rungOpened();

private:
    void refresh();

    Parts parts_;
    bool allowed_ = true;
    QStringList ladder_;
    int hintAfter_ = 2;
    QString key_;
    Opened opened_;
    QHash<QString, int> failures_;
};
