#pragma once

#include "core/course/course.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

/// The course editor's rules: what a teacher may do to a course, each on the course value. An
/// edit that may not be done leaves the course as it was and says why in one Swedish sentence;
/// every edit leaves a course whose rules the course file can hold.
namespace courseedit {

/// A new course: an identity of its own, no name and no tracks yet.
Course make();

/// The most stars a track at `index` can ask for: three for each track before it.
int mostStars(qsizetype index);

/// Adds `track` at the end. An own track gets a member name no other track of the course has.
/// Refused when the course is full, or holds the track already (a built-in one by its number,
/// an own one by its identity). Empty when done.
QString add(Course &course, CourseTrack track);

/// Removes, or moves the track at `from` to `to`. A star rule that asks for more than the tracks
/// before its track can now give asks for what they can give; a first track's becomes "open".
/// False, with the course unchanged, for an index out of range or a move to where it stands.
bool remove(Course &course, qsizetype index);
bool move(Course &course, qsizetype from, qsizetype to);

/// The rule that opens the track at `index`. A star rule asks for 1 to mostStars(index) stars,
/// the nearest of them; the first track has no star rule. False when nothing changed.
bool setUnlock(Course &course, qsizetype index, CourseUnlock unlock);
/// The day before which the track at `index` stays locked, or none. False when nothing changed.
bool setOpens(Course &course, qsizetype index, std::optional<QDate> opens);

/// The course's name and author, at most as long as the course file holds them.
void setName(Course &course, const QString &name);
void setAuthor(Course &course, const QString &author);

/// Why the course cannot be saved as it is (no name, no tracks, or anything else the course file
/// would refuse); empty when it can.
QString saveRefusal(const Course &course);

/// What opens the track at `index`, as the editor's list shows it: "Öppen från början",
/// "När banan före är klar", "Vid minst 4 stjärnor". The first track is open from the start
/// by "previous" as well: nothing comes before it.
QString unlockText(const Course &course, qsizetype index);

} // namespace courseedit
