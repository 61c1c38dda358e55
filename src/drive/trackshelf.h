#pragma once

#include "core/track/trackfile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <memory>
#include <optional>

/// The track files a teacher keeps beside the pupils' program files, found by the identity of
/// their track (trackfile::identity): the work on a track file is stored under that identity, not
/// under a file name. Each folder's ".kvbana" files (the suffix in any case) are read once, by
/// the first drive that needs one, and then shared by every drive from any thread; a file that
/// cannot be read is passed over. Where two files hold the same track, the first by name counts.
///
/// Only what identifies a track is kept (its identity, name and file), never its pictures: a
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
        QString identity;
        QString name; ///< the track's name in its file
        QString path; ///< the file
    };

    /// The track file holding the track `identity` for the work of the program file at
    /// `programPath`; nothing when no track file of the folder holds it.
    std::optional<Entry> entry(const QString &programPath, const QString &identity);

    /// The track `identity` for the work of the program file at `programPath`, decoded: only its
    /// mask (a drive needs no more), or with its picture (for paper). Nothing when no track file
    /// of the folder holds it, or its file no longer holds the bytes it was found by.
    std::optional<TrackData> find(const QString &programPath, const QString &identity,
                                  trackfile::Decode decode = trackfile::Decode::MaskOnly);

    const QString &folder() const { return folder_; }

    /// How many tracks decoded for drives stay at hand after their drive.
    static constexpr int keptDecoded = 2;

private:
    struct Known
    {
        Entry entry;
        QByteArray digest; ///< of the file's bytes when its identity was taken
    };
    struct Folder
    {
        QMutex mutex;
        bool read = false;
        QHash<QString, Known> tracks; ///< by identity
    };

    std::optional<Known> known(const QString &programPath, const QString &identity);

    QString folder_;
    QMutex mutex_; ///< guards the table and the decoded tracks, not the reading of a folder
    QHash<QString, std::shared_ptr<Folder>> folders_;
    /// The tracks last decoded for drives, by their file's digest, the latest first.
    QList<std::pair<QByteArray, TrackData>> decoded_;
};
