#pragma once

// src/app/tracks: tracks of track files in the window: opening one, the last ones opened, and
// the task and hint a track file brings. It never includes the window; the window chooses the
// track it is handed.

#include "core/track/trackfile.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class Prompter;
class TaskCover;
class QAction;
class QMenu;
class QWidget;

/// A track file's track on view: its id and version, the title it gives the window, and its slot
/// (workspace.h).
struct OwnTrackShown
{
    QString id;
    QString version;
    QString title;
    int slot = 0;
};

/// "Arkiv" → "Öppna bana…", "Välj övning" → "Egna banor" (the last ten track files opened,
/// never locked by game mode), and under "Hjälp" "Uppgift" and "Ledtråd". A track file that
/// opens shows its task over the track until a click or a key.
class OwnTracks : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        QWidget *window = nullptr;
        Prompter *prompter = nullptr;
        QWidget *trackArea = nullptr; ///< where the task card goes
        QMenu *fileMenu = nullptr;    ///< "Arkiv": "Öppna bana…" goes before `openBefore`
        QAction *openBefore = nullptr;
        QMenu *chooseMenu = nullptr; ///< "Välj övning": "Egna banor" at its end
        QMenu *helpMenu = nullptr;
        const QString *folder = nullptr; ///< where the file dialog opens before any track file
    };

    explicit OwnTracks(Parts parts);
    ~OwnTracks() override;

    /// Reads the track file at `path` and hands its track on (trackRead); a file that cannot
    /// be used is told to the user and changes nothing. True when it was handed on.
    bool open(const QString &path);
    /// "Öppna bana…": the file dialog, then open().
    void openClick();
    /// The window shows `track` now; `own` when it is a track file's. A track file just opened
    /// shows its task.
    void shown(const TrackData &track, bool own);

    QAction *openItem() const { return openItem_; }
    QMenu *recentMenu() const { return recentMenu_; }
    QAction *taskItem() const { return taskItem_; }
    /// "Ledtråd": the rungs of the track's ladder opened so far (HintLadder).
    QAction *hintItem() const { return hintItem_; }
    TaskCover *cover() const { return cover_; }
    const QStringList &recent() const { return recent_; }
    /// The track file whose track the window shows, or nothing when it shows another.
    const QString &fileOnView() const { return fileOnView_; }

    static QString taskHeading() { return QStringLiteral("Uppgift"); }
    static QString hintHeading() { return QStringLiteral("Ledtråd"); }

signals:
    /// A track file was read: the window is to choose `track`, known as `id` (trackfile::idOf),
    /// at `version`.
    void trackRead(const TrackData &track, const QString &id, const QString &version);

private:
    void refreshRecentMenu();

    Parts parts_;
    QAction *openItem_ = nullptr;
    QMenu *recentMenu_ = nullptr;
    QAction *taskItem_ = nullptr;
    QAction *hintItem_ = nullptr;
    TaskCover *cover_ = nullptr;
    QStringList recent_;
    QHash<QString, QString> names_; ///< the tracks' names by their files' absolute paths
    QString opening_;               ///< the file being opened
    QString fileOnView_;
    QString task_;
    bool justOpened_ = false;
};
