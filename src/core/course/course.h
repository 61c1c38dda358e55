#pragma once

// src/core/course: a course (the teacher's order of tracks and what opens each), its file
// (".kvkurs") and the rules that say which of its tracks a pupil may choose. Uses src/core/track
// and src/core/files.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

/// What opens a track of a course, once its date (if any) has come.
struct CourseUnlock
{
    enum class Kind
    {
        Open,     ///< open from the start
        Previous, ///< open once the track before it has reached the goal
        Stars     ///< open once the tracks before it hold `stars` stars together
    };
    Kind kind = Kind::Previous;
    int stars = 0; ///< for Kind::Stars only, at least 1

    friend bool operator==(const CourseUnlock &, const CourseUnlock &) = default;
};

/// A track of a course: one of the ten built-in tracks, or a track of the course's own, carried
/// in the course file as a track file.
struct CourseTrack
{
    int builtin = 0;  ///< 1 to 10; 0 for a track of the course's own
    QString member;   ///< an own track's member in the course file: "NAME.kvbana"
    QByteArray file;  ///< an own track's track file, as it is carried in the course file
    QString name;     ///< the track's name, as the pupil sees it ("Bana 3" for a built-in one)
    QString identity; ///< an own track's identity (trackfile::idOf), for the pupil's work
    CourseUnlock unlock;
    std::optional<QDate> opens; ///< before this day the track stays locked

    bool isBuiltin() const { return builtin != 0; }

    friend bool operator==(const CourseTrack &, const CourseTrack &) = default;
};

/// A course: the teacher's plan for a term, handed out as one file.
struct Course
{
    QString id; ///< 32 lowercase hexadecimal digits (128 bits), the course's identity
    QString name;
    QString author;
    QList<CourseTrack> tracks; ///< 1 to course::maxTracks, in the order they are played

    friend bool operator==(const Course &, const Course &) = default;
};

namespace course {

constexpr int maxTracks = 40;

/// Built-in track 1 to 10 as a track of a course.
CourseTrack builtinTrack(int number, CourseUnlock unlock = {});

/// The ten built-in tracks in their order, each opened by the one before it reaching the goal:
/// the order game mode plays them in, as a course.
Course builtinCourse();

} // namespace course
