/*
 * Applies the editor's changes to a Course held by the caller; nothing is kept here between calls.
 * Changes that add, remove or reorder tracks finish with fitStarRules(), because a star rule's
 * bound depends on its track's position. saveRefusal() checks the result by writing the
 * description and reading it back through the same reader that opens course files.
 */
#include "core/course/courseedit.h"

#include "core/course/coursedescription.h"
#include "core/course/coursefile.h"
#include "core/course/coursemember.h"
#include "core/files/randomid.h"

#include <QStringList>
#include <algorithm>

namespace courseedit {

namespace {

using namespace Qt::StringLiterals;

bool inRange(const Course &course, qsizetype index)
{
    return index >= 0 && index < course.tracks.size();
}

/// Each star rule asks for no more than the tracks before it can give; the first track has none.
void fitStarRules(Course &course)
{
    // With 9 stars asked for at index 2, the bound is 6 and the rule becomes 6. The first track is
    // handled apart: its bound is 0, and std::clamp from 1 to 0 would be undefined.
    for (qsizetype i = 0; i < course.tracks.size(); ++i) {
        CourseUnlock &u = course.tracks[i].unlock;
        if (u.kind != CourseUnlock::Kind::Stars)
            continue;
        if (i == 0)
            u = {CourseUnlock::Kind::Open, 0};
        else
            u.stars = std::clamp(u.stars, 1, mostStars(i));
    }
}

/// The text cut to the course file's bound, by characters as a person counts them.
QString bounded(const QString &text)
{
    QString out;
    int count = 0;
    // A surrogate pair is copied whole and counts as one, so the cut never falls inside it.
    for (qsizetype i = 0; i < text.size() && count < coursefile::maxTextLength; ++i, ++count) {
        out += text[i];
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            out += text[++i];
    }
    return out;
}

} // namespace

Course make()
{
    Course c;
    c.id = randomid::make();
    return c;
}

// Has to agree with the bound in the description's reader, or a rule set here would be refused
// when the course is saved.
int mostStars(qsizetype index)
{
    return 3 * int(index);
}

QString add(Course &course, CourseTrack track)
{
    if (course.tracks.size() >= course::maxTracks)
        return u"Kursen har redan %1 banor, och fler får inte plats."_s.arg(course::maxTracks);
    // The loop looks for a duplicate and gathers the member names in use in the same pass. The
    // course is not touched until the loop has ended, so a refusal leaves it unchanged.
    QStringList members;
    for (const CourseTrack &t : std::as_const(course.tracks)) {
        if (track.isBuiltin() && t.builtin == track.builtin)
            return u"Bana %1 finns redan i kursen."_s.arg(track.builtin);
        // The pupils' work follows the identity: two tracks of one would share it.
        if (!track.isBuiltin() && !t.isBuiltin() && t.identity == track.identity)
            return t.name == track.name ? u"Banan \"%1\" finns redan i kursen."_s.arg(track.name)
                                        : u"Banan \"%1\" finns redan i kursen, som \"%2\"."_s.arg(
                                              track.name, t.name);
        if (!t.isBuiltin())
            members << t.member;
    }
    // Replaces whatever member name the track arrived with.
    if (!track.isBuiltin())
        track.member = coursemember::memberNameFor(track.name, members);
    course.tracks.append(std::move(track));
    // The new track may bring a star rule that is too high for the place it got.
    fitStarRules(course);
    return {};
}

bool remove(Course &course, qsizetype index)
{
    if (!inRange(course, index))
        return false;
    course.tracks.removeAt(index);
    fitStarRules(course);
    return true;
}

bool move(Course &course, qsizetype from, qsizetype to)
{
    if (!inRange(course, from) || !inRange(course, to) || from == to)
        return false;
    // `to` is the index the track has after the move, not a gap between tracks. Every track
    // between the two places shifts by one, so rules other than the moved track's may need
    // fitting.
    course.tracks.move(from, to);
    fitStarRules(course);
    return true;
}

bool setUnlock(Course &course, qsizetype index, CourseUnlock unlock)
{
    if (!inRange(course, index))
        return false;
    if (unlock.kind == CourseUnlock::Kind::Stars) {
        if (index == 0)
            return false;
        unlock.stars = std::clamp(unlock.stars, 1, mostStars(index));
    } else {
        // Rules are compared with their star count included, so a leftover count would make two
        // "open" rules differ.
        unlock.stars = 0;
    }
    CourseUnlock &now = course.tracks[index].unlock;
    // Compared after the count is fitted: asking for 99 at index 2, where the rule already says 6,
    // changes nothing and gives false.
    if (now == unlock)
        return false;
    now = unlock;
    return true;
}

bool setOpens(Course &course, qsizetype index, std::optional<QDate> opens)
{
    // No date at all is allowed and clears the day; only a date that is present but invalid is
    // refused.
    if (!inRange(course, index) || (opens && !opens->isValid()))
        return false;
    std::optional<QDate> &now = course.tracks[index].opens;
    if (now == opens)
        return false;
    now = opens;
    return true;
}

void setName(Course &course, const QString &name)
{
    course.name = bounded(name);
}

void setAuthor(Course &course, const QString &author)
{
    course.author = bounded(author);
}

QString saveRefusal(const Course &course)
{
    if (course.name.trimmed().isEmpty())
        return u"Ge kursen ett namn innan du sparar den."_s;
    if (course.tracks.isEmpty())
        return u"Lägg till minst en bana innan du sparar kursen."_s;
    // Never a file the course reader refuses: what it would say, should the rules above miss it.
    auto described = coursedescription::read(coursedescription::write(course));
    if (const QString *problem = std::get_if<QString>(&described))
        return *problem;
    return {};
}

QString unlockText(const Course &course, qsizetype index)
{
    if (!inRange(course, index))
        return {};
    const CourseUnlock &u = course.tracks[index].unlock;
    switch (u.kind) {
    case CourseUnlock::Kind::Open:
        break;
    case CourseUnlock::Kind::Previous:
        if (index > 0)
            return u"När banan före är klar"_s;
        break;
    case CourseUnlock::Kind::Stars:
        return u.stars == 1 ? u"Vid minst 1 stjärna"_s : u"Vid minst %1 stjärnor"_s.arg(u.stars);
    }
    return u"Öppen från början"_s;
}

} // namespace courseedit
