#pragma once

#include "core/course/course.h"
#include "core/course/courseunlock.h"
#include "drive/filecheck.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

/// The class check seen through a course: the course's tracks in its order, how many of them
/// each pupil has reached ("klara") and the furthest track open to the pupil ("längst") by the
/// course's own rules of what opens what (courseunlock). The day decides the tracks that open
/// on a date. `kurvlek-drive --class --course` and the class overview write the same bytes.
namespace coursetable {

/// What the check found of the course's track `track` in `file`: the built-in track's, or the
/// work on the own track with its id; an own track the pupil has not worked on has no list.
FileCheck::Track track(const FileCheck &file, const CourseTrack &track);

/// A track is reached when its stored list reaches the goal, or when stars are stored for it:
/// stars are only given in the goal, so they say the pupil got there, even with a list
/// changed since.
bool reached(const FileCheck::Track &track);

/// Where the pupil of `file` stands in the course on `today`.
CourseStanding standing(const Course &course, const FileCheck &file, QDate today);

/// The name of the furthest track open to the pupil; empty when none is.
QString furthest(const Course &course, const CourseStanding &standing);

/// The stars stored for the course's tracks.
int stars(const Course &course, const FileCheck &file);

/// Each track's heading: its name, with the start of its id where two own tracks share one.
QStringList labels(const Course &course);

/// The cells of the header row: file, owner, the course's stars, error, error line, "klara",
/// "längst", then one group of cells for each track of the course, in its order.
QStringList csvHeader(const Course &course);
/// The cells of one file's row, as csvHeader.
QStringList csvRow(const FileCheck &file, const Course &course, QDate today);
/// The whole table as classtable::csv writes it, with the course's columns.
QByteArray csv(const std::vector<FileCheck> &files, const Course &course, QDate today);

/// One file as one JSON object on one line: "file", "owner", "stars" (of the course's
/// tracks), "error", "error_line", "course" ({"id", "name"}), "reached" (how many tracks
/// reached), "furthest" (the furthest open track's name; null when none is), then "tracks" in
/// the course's order, as classtable::jsonLine writes each; an own track also has its
/// "identity". "reached" and "furthest" are null for a file that cannot be read.
QByteArray jsonLine(const FileCheck &file, const Course &course, QDate today);

} // namespace coursetable
