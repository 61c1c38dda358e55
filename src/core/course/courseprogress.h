#pragma once

#include "core/course/course.h"
#include "core/course/courseunlock.h"
#include "core/state/unitstate.h"

#include <QList>
#include <QString>
#include <optional>

/// A course played in the window: where the pupil's work stands in it, which of its tracks the
/// track on view is, which comes after it, and what "Välj övning" shows of it.
namespace courseprogress {

/// What the pupil has done on each track of `course`, in its order. A track is reached once its
/// work keeps a star, as game mode opens a track once the one before it holds a star; the work
/// on a built-in track is the ten's, on an own track the work kept under its identity.
QList<CourseTrackProgress> progress(const Course &course, const Workspace &work);

/// The index in `course` of the track in `slot` (workspace.h), or nothing when it is none of
/// the course's.
std::optional<int> indexOf(const Course &course, const Workspace &work, int slot);

/// The track after `index` in the course's order, when there is one and it is open.
std::optional<int> next(const CourseStanding &standing, int index);

/// A track of the course as "Välj övning" shows it.
struct MenuEntry
{
    QString text;
    bool enabled = true;

    friend bool operator==(const MenuEntry &, const MenuEntry &) = default;
};

/// One entry for each track, in order: its name, and for a locked one the reason in brackets.
/// An ampersand is doubled so the menu shows it and does not make it a shortcut.
QList<MenuEntry> menu(const Course &course, const CourseStanding &standing);

/// The line the window shows while the course is open: "Höstterminen: 3 av 8 banor klara".
QString statusText(const Course &course, const CourseStanding &standing);

} // namespace courseprogress
