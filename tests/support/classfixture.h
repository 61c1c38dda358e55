#pragma once

#include "core/files/programfile.h"
#include "core/program/solutions.h"
#include "core/track/builtintrack.h"
#include "core/track/trackfile.h"
#include "olderformfile.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <fcntl.h>
#include <unistd.h>

// A class folder as a teacher finds it: a pupil with full marks, one whose stored stars belong
// to a list that crashes, one with empty tracks, an older-form file, a damaged file, runaway
// lines under an owner with a character outside the Basic Multilingual Plane, and a file that
// is no program file.

/// A program file as the program writes it, with the given owner and stored work.
inline QByteArray pupilFile(const QString &owner, const Workspace &work)
{
    programfile::Content c;
    c.owner = owner;
    c.password = QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$c2FsdA$aGFzaA");
    c.title = QStringLiteral("Kurvlek - bana 1");
    c.work = work;
    return programfile::write(c);
}

/// Every track with its sample solution and three stars.
inline Workspace fullMarks()
{
    Workspace w;
    for (int n = 1; n <= Workspace::trackCount; ++n) {
        w.lists[n] = solutions::forTrack(n);
        w.RESARR[n] = {1, 0, 3};
    }
    return w;
}

/// "Åsa-ä.kvl" as an old share wrote it, in Latin-1: bytes that are no UTF-8.
inline const QByteArray latin1Name = QByteArrayLiteral("\xc5sa-\xe4.kvl");
/// The name as kurvlek shows it.
inline const QString latin1Shown = QStringLiteral("\\xC5sa-\\xE4.kvl");

/// Writes a file under a name of raw bytes, with the system's calls: Qt would make UTF-8 of it.
inline bool writeNative(const QString &folder, const QByteArray &name, const QByteArray &bytes)
{
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

struct ClassFolder
{
    QTemporaryDir dir;

    ClassFolder()
    {
        write(QStringLiteral("anna.kvl"), pupilFile(QStringLiteral("Anna"), fullMarks()));

        Workspace bo;
        bo.lists[1] =
            QStringList{QStringLiteral("Kör framåt(100)"), QStringLiteral("Sväng vänster(90)"),
                        QStringLiteral("Kör framåt(900)")};
        bo.RESARR[1] = {4, 2, 3};
        bo.lists[2] = QStringList{QStringLiteral("Kör framåt(100)")};
        bo.RESARR[2] = {2, 0, 2};
        bo.lists[3] = solutions::forTrack(3);
        bo.RESARR[3] = {1, 0, 3};
        write(QStringLiteral("bo.kvl"), pupilFile(QStringLiteral("Bo \"Bus\"; Berg"), bo));

        Workspace cilla;
        cilla.RESARR[4] = {0, 0, 1}; // stars without any list
        write(QStringLiteral("cilla.kvl"), pupilFile(QStringLiteral("Cilla"), cilla));

        write(QStringLiteral("gammal.kvl"), olderFormFile());

        QList<QByteArray> damaged = pupilFile(QStringLiteral("Dana"), fullMarks()).split('\n');
        damaged[6] = programfile::crypton("sju") + '\r';
        write(QStringLiteral("SKADAD.KVL"), damaged.join('\n'));

        Workspace runaway;
        runaway.lists[1] = QStringList{QStringLiteral("Sväng vänster(2147483647)")};
        runaway.lists[2] =
            QStringList{QStringLiteral("Kör framåt(10)"), QStringLiteral("Pausa(2147483647)")};
        write(QStringLiteral("evig.kvl"), pupilFile(QStringLiteral("Elev 😀"), runaway));

        write(QStringLiteral("anteckningar.txt"), "inte en kurvleksfil");
    }

    QString path() const { return dir.path(); }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    /// Every file's bytes, to show that a check writes none of them.
    QList<QByteArray> contents() const
    {
        QList<QByteArray> out;
        for (const QString &name : QDir(path()).entryList(QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            out << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }
        return out;
    }
};

/// Built-in track `number` under another name, as a teacher's track file holds it.
inline TrackData namedTrack(int number, const QString &name)
{
    auto read = builtintrack::read(number, QStringLiteral(KURVLEK_SOURCE_DIR "/data/"));
    TrackData track = std::get<TrackData>(std::move(read));
    track.name = name;
    return track;
}

/// A class where one pupil has worked on the tracks of track files: "Alva" reaches the goal on
/// "Egen bana" (built-in track 2 in the track file "EGEN.KVBANA") and has a list for "Borta",
/// whose track file is nowhere; "Bertil" has only worked on track 1. A damaged track file comes
/// first by name and is passed over. Without `trackFileHere` the track file goes into `elsewhere`.
struct OwnTrackClass
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    TrackData track = namedTrack(2, QStringLiteral("Egen bana"));
    QString identity = trackfile::idOf(track);
    QString version = trackfile::versionOf(track);
    QString missing = QString(32, QLatin1Char('f'));

    explicit OwnTrackClass(bool trackFileHere = true)
    {
        Workspace alva;
        alva.lists[1] = solutions::forTrack(1);
        alva.RESARR[1] = {1, 0, 3};
        alva.own.append(
            {identity, version, QStringLiteral("Egen bana"), {2, 1, 3}, solutions::forTrack(2)});
        alva.own.append({missing, missing + missing, QStringLiteral("Borta"), {1, 0, 1},
                         {QStringLiteral("Kör framåt(10)")}});
        write(dir, QStringLiteral("alva.kvl"), pupilFile(QStringLiteral("Alva"), alva));
        Workspace bertil;
        bertil.lists[1] = solutions::forTrack(1);
        bertil.RESARR[1] = {1, 0, 3};
        write(dir, QStringLiteral("bertil.kvl"), pupilFile(QStringLiteral("Bertil"), bertil));
        write(dir, QStringLiteral("a-trasig.kvbana"), "ingen zip");
        write(trackFileHere ? dir : elsewhere, QStringLiteral("EGEN.KVBANA"),
              trackfile::write(track));
    }

    QString path() const { return dir.path(); }

    static void write(const QTemporaryDir &in, const QString &name, const QByteArray &bytes)
    {
        QFile f(in.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
};
