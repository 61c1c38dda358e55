#pragma once

// src/app/course: playing a course in the window: opening its file, its tracks in "Välj övning"
// with their locks, and its progress under the track. It never includes the window; the window
// chooses the tracks it is asked for.

#include "core/course/course.h"
#include "core/course/courseunlock.h"
#include "core/state/unitstate.h"
#include "core/track/trackfile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class Prompter;
class QAction;
class QLabel;
class QStatusBar;
class QMenu;
class QWidget;

/// "Arkiv" → "Öppna kurs…" and the course's tracks at the top of "Välj övning", each locked
/// as the course's rules say, in place of the ten built-in ones while a course is open. The
/// course's name and progress stand in a line under the track area.
class CoursePlayer : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        QWidget *window = nullptr;
        Prompter *prompter = nullptr;
        QMenu *fileMenu = nullptr; ///< "Arkiv": "Öppna kurs…" goes before `openBefore`
        QAction *openBefore = nullptr;
        QMenu *chooseMenu = nullptr;     ///< "Välj övning"
        QList<QAction *> builtinItems;   ///< the ten tracks' items, hidden while a course is open
        QStatusBar *statusBar = nullptr; ///< shown only while there is a course to tell of
        const QString *folder = nullptr; ///< where the file dialog opens before any course
        std::function<QDate()> today;    ///< the day the locks are judged by
    };

    explicit CoursePlayer(Parts parts);
    ~CoursePlayer() override;

    /// Reads the course file at `path`; a file that cannot be used is told to the user and
    /// changes nothing. True when the course is open.
    bool open(const QString &path);
    void openClick(); ///< the file dialog, then open()

    const Course *course() const { return course_ ? &*course_ : nullptr; }
    /// The locks, the menu and the progress line for `work`, with `slot` on view.
    void refresh(const Workspace &work);
    /// The course's track after the one in `slot`, when it is open: "Nästa bana..." plays it.
    std::optional<int> nextAfter(const Workspace &work, int slot) const;
    /// Asks for the course's track `index` (builtinWanted or ownWanted).
    void play(int index);

    QAction *openItem() const { return openItem_; }
    QLabel *status() const { return status_; }
    /// The course's items in "Välj övning", in its order.
    const QList<QAction *> &items() const { return items_; }

signals:
    void opened(); ///< a course was opened: the window shows it
    void builtinWanted(int number);
    void ownWanted(const TrackData &track, const QString &id, const QString &version);

private:
    CourseStanding standing(const Workspace &work) const;

    Parts parts_;
    std::optional<Course> course_;
    QString file_;
    QAction *openItem_ = nullptr;
    QAction *section_ = nullptr;
    QList<QAction *> items_;
    QLabel *status_ = nullptr;
};
