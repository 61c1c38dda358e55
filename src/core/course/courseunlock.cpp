/*
 * Decides which tracks of a course are open and words the reasons for the locked ones. standing()
 * goes through the tracks once, in order, carrying the stars of the tracks already passed; for
 * each it looks at the date first and the unlock rule second. The helpers above it only make text.
 * Today's date is passed in, never read from the system, so the same input gives the same
 * standing.
 */
#include "core/course/courseunlock.h"

#include <algorithm>

namespace courseunlock {

namespace {

// `month` must be 1 to 12. An invalid QDate has month 0, which would read before the array, so
// only valid dates may come here.
QString monthName(int month)
{
    static const char16_t *const names[] = {u"januari",   u"februari", u"mars",     u"april",
                                            u"maj",       u"juni",     u"juli",     u"augusti",
                                            u"september", u"oktober",  u"november", u"december"};
    return QString::fromUtf16(names[month - 1]);
}

QString starsNeeded(int stars)
{
    return stars == 1 ? QStringLiteral("låst: 1 stjärna behövs")
                      : QStringLiteral("låst: %1 stjärnor behövs").arg(stars);
}

QString progressText(int reached, qsizetype total)
{
    return total == 1 ? QStringLiteral("%1 av 1 bana klar").arg(reached)
                      : QStringLiteral("%1 av %2 banor klara").arg(reached).arg(total);
}

} // namespace

QString dayText(QDate day, QDate today)
{
    QString text = QStringLiteral("%1 %2").arg(day.day()).arg(monthName(day.month()));
    if (day.year() != today.year())
        text += QStringLiteral(" %1").arg(day.year());
    return text;
}

CourseStanding standing(const Course &course, const QList<CourseTrackProgress> &progress,
                        QDate today)
{
    // Lets the progress list be shorter than the course: a missing entry reads as not reached with
    // 0 stars.
    const auto at = [&](qsizetype i) {
        return i < progress.size() ? progress[i] : CourseTrackProgress{};
    };
    CourseStanding s;
    int starsSoFar = 0; // in the tracks before the one looked at
    for (qsizetype i = 0; i < course.tracks.size(); ++i) {
        const CourseTrack &track = course.tracks[i];
        CourseTrackLock lock;
        // The comparison is strict, so a track opens on its day: one that opens on 12 January is
        // locked on the 11th and left to its rule on the 12th.
        if (track.opens && today < *track.opens) {
            lock = {false, QStringLiteral("öppnas ") + dayText(*track.opens, today)};
        } else {
            switch (track.unlock.kind) {
            case CourseUnlock::Kind::Open:
                break;
            case CourseUnlock::Kind::Previous:
                if (i > 0 && !at(i - 1).reached)
                    lock = {false,
                            QStringLiteral("låst: klara %1 först").arg(course.tracks[i - 1].name)};
                break;
            case CourseUnlock::Kind::Stars:
                // Reaching the number is enough: after tracks with 3 and 2 stars, a rule of 5
                // opens and a rule of 6 stays locked.
                if (starsSoFar < track.unlock.stars)
                    lock = {false, starsNeeded(track.unlock.stars)};
                break;
            }
        }
        // Later open tracks overwrite this, so it may point past tracks that are locked.
        if (lock.open)
            s.furthestOpen = int(i);
        // Counted whether or not the track is locked now.
        if (at(i).reached)
            ++s.reached;
        // Added after the lock is decided, so a track's own stars never help to open it.
        starsSoFar += std::clamp(at(i).stars, 0, 3);
        s.tracks.append(lock);
    }
    s.progressText = progressText(s.reached, course.tracks.size());
    return s;
}

} // namespace courseunlock
