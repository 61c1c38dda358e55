#pragma once

#include "classfixture.h"
#include "core/course/course.h"
#include "core/course/coursefile.h"

#include <QDate>
#include <QTemporaryDir>
#include <optional>

/// A class seen through a course of built-in track 2, the own track "Skolgården" (built-in
/// track 3's pictures, carried only in the course file "vt.kvkurs" beside the pupils' files) and
/// built-in track 5, each opened by the one before it reaching the goal:
/// - "Ada" has worked on track 1 only, which is no track of the course: none reached, track 2
///   the furthest open;
/// - "Bea" reaches track 2's goal and her list on Skolgården runs out: one reached;
/// - "Cid" reaches track 2 and Skolgården and her list on track 5 runs out: two reached.
/// Track 5 opens on `fifthOpens` when given.
struct CourseClass
{
    QTemporaryDir dir;
    TrackData own = namedTrack(3, QStringLiteral("Skolgården"));
    QString identity = trackfile::idOf(own);
    Course course;

    explicit CourseClass(std::optional<QDate> fifthOpens = {})
    {
        course.id = QStringLiteral("0123456789abcdef0123456789abcdef");
        course.name = QStringLiteral("Vårterminen");
        course.author = QStringLiteral("Åsa");
        CourseTrack skolgarden;
        skolgarden.member = QStringLiteral("skolgarden.kvbana");
        skolgarden.file = trackfile::write(own);
        skolgarden.name = own.name;
        skolgarden.identity = identity;
        course.tracks = {course::builtinTrack(2, {CourseUnlock::Kind::Open}), skolgarden,
                         course::builtinTrack(5)};
        course.tracks[2].opens = fifthOpens;
        write(QStringLiteral("vt.kvkurs"), coursefile::write(course));

        const QString version = trackfile::versionOf(own);
        const QStringList runsOut{QStringLiteral("Kör framåt(10)")};
        Workspace ada;
        ada.lists[1] = solutions::forTrack(1);
        ada.RESARR[1] = {1, 0, 3};
        write(QStringLiteral("ada.kvl"), pupilFile(QStringLiteral("Ada"), ada));
        Workspace bea;
        bea.lists[2] = solutions::forTrack(2);
        bea.RESARR[2] = {1, 0, 3};
        bea.own.append({identity, version, own.name, {1, 0, 0}, runsOut});
        write(QStringLiteral("bea.kvl"), pupilFile(QStringLiteral("Bea"), bea));
        Workspace cid;
        cid.lists[2] = solutions::forTrack(2);
        cid.RESARR[2] = {2, 1, 2};
        cid.own.append({identity, version, own.name, {1, 0, 2}, solutions::forTrack(3)});
        cid.lists[5] = runsOut;
        cid.RESARR[5] = {1, 0, 0};
        write(QStringLiteral("cid.kvl"), pupilFile(QStringLiteral("Cid"), cid));
    }

    QString path() const { return dir.path(); }
    QString coursePath() const { return dir.filePath(QStringLiteral("vt.kvkurs")); }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
};
