#pragma once

#include "core/course/course.h"
#include "core/track/trackfile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <memory>
#include <optional>

/// The track files a teacher keeps beside the pupils' program files, found by their track's id
/// (trackfile::idOf): the work on a track file is stored under that id, not under a file name,
/// and follows the track through its versions. Each folder's ".kvbana" files (the suffix in any
/// case) are read once, by the first drive that needs one, and then shared by every drive from any
/// thread; a file that cannot be read is passed over. Where two files hold the same track, the one
/// changed last counts (the first by name when they were changed at once), and the other is
/// left out (leftOut).
///
/// Only what identifies a track is kept (its id, version, name and file), never its pictures: a
/// folder of many large tracks takes no more memory than the few under way. A track is decoded
/// again when a drive needs it, from a file that must still hold the bytes it was identified by;
/// the last few decoded stay at hand for the next pupil's work on them.
class TrackShelf
{
public:
    /// `folder`: where every track is looked for; empty: in the folder of each program file.
    explicit TrackShelf(QString folder = {});

    /// What identifies a track file's track.
    struct Entry
    {
        QString identity; ///< the track's id
        QString version;  ///< trackfile::version of the file's track
        QString name;     ///< the track's name in its file
        QString path;     ///< the file
    };

    /// A file that holds the same track as the one that counts, in the folder where the work of
    /// the program file at `programPath` is looked for.
    struct LeftOut
    {
        QString path;    ///< the file left out
        QString keptPath; ///< the file that counts
    };
    QList<LeftOut> leftOut(const QString &programPath);

    /// The track file holding the track `id` for the work of the program file at
    /// `programPath`; nothing when no track file of the folder holds it.
    std::optional<Entry> entry(const QString &programPath, const QString &id);

    /// The track `id` for the work of the program file at `programPath`, decoded: only its
    /// mask (a drive needs no more), or with its picture (for paper). Nothing when no track file
    /// of the folder holds it, or its file no longer holds the bytes it was found by.
    std::optional<TrackData> find(const QString &programPath, const QString &id,
                                  trackfile::Decode decode = trackfile::Decode::MaskOnly);

    const QString &folder() const { return folder_; }

    /// The own tracks of `course`, found by their id before any track file, for every program
    /// file: a class seen through its course drives the course's own copy of each track. Call
    /// before the shelf is shared.
    void carry(const Course &course);

    /// How many tracks decoded for drives stay at hand after their drive.
    static constexpr int keptDecoded = 2;

private:
    struct Known
    {
        Entry entry;
        QByteArray digest; ///< of the file's bytes when its id was taken
        QByteArray bytes;  ///< a track carried in a course: the file itself, not read again
    };
    struct Folder
    {
        QMutex mutex;
        bool read = false;
        QHash<QString, Known> tracks; ///< by id
        QList<LeftOut> leftOut;
    };

    std::shared_ptr<Folder> readFolder(const QString &programPath);
    std::optional<Known> known(const QString &programPath, const QString &id);

    QString folder_;
    QMutex mutex_; ///< guards the table and the decoded tracks, not the reading of a folder
    QHash<QString, std::shared_ptr<Folder>> folders_;
    QHash<QString, Known> carried_; ///< the course's own tracks, by id
    /// The tracks last decoded for drives, by their file's digest, the latest first.
    QList<std::pair<QByteArray, TrackData>> decoded_;
};
