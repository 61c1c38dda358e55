/*
 * Turns checked files into a course's table, as CSV or as one JSON line a file. track() picks what
 * a file holds on one track of the course, standing() reduces that to reached-and-stars pairs for
 * courseunlock, and the rows and the JSON take their counts and furthest track from its answer.
 * Cells, quoting and track keys come from classtable, so both tables share one format. The columns
 * follow course.tracks, so csvHeader and csvRow have to change together. No state is kept between
 * calls.
 */
#include "drive/coursetable.h"

#include "drive/classtable.h"
#include "drive/orderedjson.h"

#include <QHash>
#include <QJsonObject>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace coursetable {

FileCheck::Track track(const FileCheck &file, const CourseTrack &t)
{
    // Built-in tracks are numbered from 1 and the array from 0: track 1 is read at index 0.
    if (t.isBuiltin())
        return file.tracks.at(static_cast<size_t>(t.builtin - 1));
    const FileCheck::OwnTrack *own = classtable::ownTrack(file, t.identity);
    return own ? own->track : FileCheck::Track{};
}

bool reached(const FileCheck::Track &t)
{
    return t.reachesGoal() || t.storedStars > 0;
}

CourseStanding standing(const Course &course, const FileCheck &file, QDate today)
{
    // One entry for each course track, in course order, since furthestOpen comes back as an index
    // into course.tracks.
    QList<CourseTrackProgress> progress;
    for (const CourseTrack &c : course.tracks) {
        const FileCheck::Track t = track(file, c);
        progress.append({reached(t), t.storedStars});
    }
    return courseunlock::standing(course, progress, today);
}

QString furthest(const Course &course, const CourseStanding &standing)
{
    return standing.furthestOpen >= 0 ? course.tracks.at(standing.furthestOpen).name : QString();
}

int stars(const Course &course, const FileCheck &file)
{
    int sum = 0;
    // A negative number stored in a file counts as 0, so it cannot eat other tracks' stars: 2, -1
    // and 3 give 5.
    for (const CourseTrack &c : course.tracks)
        sum += std::max(track(file, c).storedStars, 0);
    return sum;
}

QStringList labels(const Course &course)
{
    // Built-in tracks are counted too, so an own track that shares its name with a built-in one
    // also gets its id's start, while the built-in keeps the bare name.
    QHash<QString, int> named;
    for (const CourseTrack &t : course.tracks)
        ++named[t.name];
    QStringList out;
    for (const CourseTrack &t : course.tracks)
        out << (!t.isBuiltin() && named.value(t.name) > 1
                    ? u"%1 (%2)"_s.arg(t.name, t.identity.left(8))
                    : t.name);
    return out;
}

QStringList csvHeader(const Course &course)
{
    QStringList cells{u"Fil"_s,    u"Ägare"_s, u"Stjärnor"_s, u"Fel"_s,
                      u"Felrad"_s, u"klara"_s, u"längst"_s};
    const QStringList heads = labels(course);
    for (qsizetype i = 0; i < course.tracks.size(); ++i)
        cells << classtable::groupHeader(heads[i], !course.tracks[i].isBuiltin());
    return cells;
}

QStringList csvRow(const FileCheck &file, const Course &course, QDate today)
{
    QStringList cells{classtable::spreadsheetText(file.fileName),
                      classtable::spreadsheetText(file.owner),
                      QString::number(file.error ? 0 : stars(course, file))};
    // The row of an unreadable file keeps its full width: seven leading cells as in the header,
    // then empty groups, so that the columns stay aligned.
    if (file.error) {
        cells << classtable::spreadsheetText(*file.error) << QString::number(file.errorLine)
              << QString() << QString();
        for (const CourseTrack &c : course.tracks)
            cells << classtable::groupCells(nullptr, !c.isBuiltin());
        return cells;
    }
    const CourseStanding s = standing(course, file, today);
    cells << QString() << QString() << QString::number(s.reached)
          << classtable::spreadsheetText(furthest(course, s));
    for (const CourseTrack &c : course.tracks) {
        const FileCheck::Track t = track(file, c);
        cells << classtable::groupCells(&t, !c.isBuiltin());
    }
    return cells;
}

QByteArray csv(const std::vector<FileCheck> &files, const Course &course, QDate today)
{
    QList<QStringList> rows{csvHeader(course)};
    for (const FileCheck &f : files)
        rows << csvRow(f, course, today);
    return classtable::csvBytes(rows);
}

QByteArray jsonLine(const FileCheck &file, const Course &course, QDate today)
{
    const QJsonValue null(QJsonValue::Null);
    OrderedJson out;
    out.add("file"_L1, file.fileName)
        .add("owner"_L1, file.owner)
        .add("stars"_L1, file.error ? 0 : stars(course, file))
        .add("error"_L1, file.error ? QJsonValue(*file.error) : null)
        .add("error_line"_L1, file.error ? QJsonValue(file.errorLine) : null)
        .add("course"_L1, QJsonObject{{u"id"_s, course.id}, {u"name"_s, course.name}});
    QList<QByteArray> tracks;
    if (file.error) {
        out.add("reached"_L1, null).add("furthest"_L1, null);
    } else {
        const CourseStanding s = standing(course, file, today);
        const QString last = furthest(course, s);
        out.add("reached"_L1, s.reached)
            .add("furthest"_L1, s.furthestOpen >= 0 ? QJsonValue(last) : null);
        for (const CourseTrack &c : course.tracks) {
            OrderedJson one;
            if (c.isBuiltin())
                one.add("track"_L1, c.builtin);
            else
                one.add("track"_L1, c.name).add("identity"_L1, c.identity);
            tracks << classtable::trackJson(one, track(file, c));
        }
    }
    return out.addJson("tracks"_L1, OrderedJson::list(tracks)).toJson();
}

} // namespace coursetable
