#pragma once

#include "core/course/course.h"

#include <QDate>
#include <QList>
#include <QString>

/// What the pupil has done on one track of a course.
struct CourseTrackProgress
{
    bool reached = false; ///< the track's goal was reached
    int stars = 0;        ///< 0 to 3
};

/// Whether a track of a course may be chosen, and if not, why, as the window shows it.
struct CourseTrackLock
{
    bool open = true;
    QString reason; ///< empty when open: "låst: klara Skolgården först", "öppnas 12 januari", …

    friend bool operator==(const CourseTrackLock &, const CourseTrackLock &) = default;
};

/// Where a pupil stands in a course.
struct CourseStanding
{
    QList<CourseTrackLock> tracks; ///< one for each track of the course, in its order
    int reached = 0;               ///< tracks whose goal was reached
    QString progressText;          ///< "3 av 8 banor klara"
    int furthestOpen = -1;         ///< the last open track's index; -1 when none is open
};

/// The rules of a course's locks, a pure function of the course, the work and the day.
namespace courseunlock {

/// `progress` has one entry for each track of the course, in its order (missing entries count
/// as nothing done). A track whose day has not come is locked by its date whatever else holds,
/// so its reason is the date; otherwise its rule decides. The first track, with "previous",
/// is open: nothing comes before it.
CourseStanding standing(const Course &course, const QList<CourseTrackProgress> &progress,
                        QDate today);

/// "12 januari", with the year added when it is not today's: "12 januari 2028".
QString dayText(QDate day, QDate today);

} // namespace courseunlock
