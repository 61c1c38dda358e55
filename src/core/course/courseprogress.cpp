/*
 * Turns a pupil's kept work into progress on a course's tracks, and a course's standing into what
 * the window shows. The list from progress() has the form courseunlock::standing takes, and the
 * standing that comes back feeds next(), menu() and statusText(). Nothing is stored here, so a
 * result is only as fresh as the course, work and standing passed in.
 */
#include "core/course/courseprogress.h"

#include <algorithm>

namespace courseprogress {

namespace {

// The pointer aims into work.own and is good only while that list stands unchanged; nullptr when
// no entry has the identity.
const OwnTrackWork *ownWork(const Workspace &work, const QString &identity)
{
    for (const OwnTrackWork &w : work.own)
        if (w.id == identity)
            return &w;
    return nullptr;
}

int keptStars(const CourseTrack &track, const Workspace &work)
{
    // RESARR is indexed by the built-in number itself, so the range check must come before the
    // lookup.
    if (track.isBuiltin())
        return track.builtin >= 1 && track.builtin <= Workspace::trackCount
                   ? work.RESARR[size_t(track.builtin)].STARS
                   : 0;
    const OwnTrackWork *w = ownWork(work, track.identity);
    return w ? w->result.STARS : 0;
}

} // namespace

QList<CourseTrackProgress> progress(const Course &course, const Workspace &work)
{
    QList<CourseTrackProgress> list;
    for (const CourseTrack &track : course.tracks) {
        // A kept -1 becomes 0 and counts as not reached; a kept 5 becomes 3.
        const int stars = std::clamp(keptStars(track, work), 0, 3);
        list.append({stars > 0, stars});
    }
    return list;
}

std::optional<int> indexOf(const Course &course, const Workspace &work, int slot)
{
    // Own tracks take the slots after the built-in ones: with a trackCount of 10, slot 11 is own
    // index 0, while slot 10 gives -1 and matches no own track.
    const qsizetype ownIndex = qsizetype(slot) - (Workspace::trackCount + 1);
    for (qsizetype i = 0; i < course.tracks.size(); ++i) {
        const CourseTrack &track = course.tracks[i];
        if (track.isBuiltin() ? track.builtin == slot
                              : ownIndex >= 0 && ownIndex < work.own.size() &&
                                    work.own[ownIndex].id == track.identity)
            return int(i);
    }
    return std::nullopt;
}

std::optional<int> next(const CourseStanding &standing, int index)
{
    const int after = index + 1;
    // A negative index is refused first: -1 would otherwise lead to track 0.
    if (index < 0 || after >= standing.tracks.size() || !standing.tracks[after].open)
        return std::nullopt;
    return after;
}

QList<MenuEntry> menu(const Course &course, const CourseStanding &standing)
{
    QList<MenuEntry> entries;
    for (qsizetype i = 0; i < course.tracks.size(); ++i) {
        // value() gives a default lock, which is open, if the standing has fewer entries than the
        // course.
        const CourseTrackLock lock = standing.tracks.value(i);
        QString text = course.tracks[i].name;
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (!lock.open)
            text += QStringLiteral(" (%1)").arg(lock.reason);
        entries.append({text, lock.open});
    }
    return entries;
}

QString statusText(const Course &course, const CourseStanding &standing)
{
    return course.name + QStringLiteral(": ") + standing.progressText;
}

} // namespace courseprogress
