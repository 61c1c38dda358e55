#pragma once

#include "core/track/picturereader.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <variant>

/// A barrier of a track: where its picture stands and where in its cycle it starts.
struct TrackBarrier
{
    QPoint corner; ///< top-left corner of the barrier picture (BOMnLEFT, BOMnTOP)
    /// Ticks of 250 ms into the barrier's 13 s cycle at the start of a run: 0 to 51.
    int phase = 0;
    /// Drawn a quarter turn clockwise about its picture's middle, across a road that runs up
    /// and down ("turned" in bana.json, written only when true). Only the drawing turns: where
    /// the barrier blocks is its ground in the mask, and the track's identity leaves it out.
    bool turned = false;

    friend bool operator==(const TrackBarrier &, const TrackBarrier &) = default;
};

/// Everything a track is: what a track file carries, and what a built-in track holds.
struct TrackData
{
    QString name;
    QString author;
    QString task; ///< what the pupil is to do, shown with the track
    /// The ladder of hints, from a nudge to nearly the answer: 0 to 3 texts, none blank. A file
    /// keeps the first as "hint" too, so an older Kurvlek shows it.
    QStringList hints;
    /// Failed runs on the track before its first hint is offered, 1 to 20.
    int hintAfter = 2;
    /// The track's lasting identity (randomid): made once with the track and kept by every save
    /// of it, whatever changes. Empty in a file written before tracks had one; see idOf().
    QString id;
    /// Saved before its sample was proved to reach the goal: kept for the teacher, never played.
    bool draft = false;
    QImage picture; ///< what the pupil sees
    QImage mask;    ///< the same size: white road, black wall, green goal, red log place, blue
                    ///< and magenta barrier ground
    /// The JPEG file the picture was read from, written back as it is while it still decodes to
    /// `picture`; empty when the picture came as PNG or was made in the program.
    QByteArray pictureJpeg;
    QPoint start;     ///< the start point (BX, BY), inside the picture
    int startDir = 0; ///< the start heading in degrees: 0, 15, … 345
    int gold = 1;     ///< tries and crashes for three stars (GOLD), 1 to 1000
    bool getLog = false;
    QList<TrackBarrier> barriers; ///< none, one or two
    QStringList sample;           ///< the sample solution, one instruction a line

    friend bool operator==(const TrackData &, const TrackData &) = default;
};

/// The track file (".kvbana"): a zip archive of "bana.json", the picture (PNG or JPEG) and the
/// mask (PNG). Members are read into memory, never written to disk, and found by name only.
namespace trackfile {

inline const QString suffix = QStringLiteral("kvbana");
inline const QString jsonName = QStringLiteral("bana.json");
inline const QString formatName = QStringLiteral("kurvlek-bana");
constexpr int version = 1;

/// A larger file is refused unread, as is a member that unpacks to more.
constexpr qint64 maxFileBytes = 32 * 1024 * 1024;
constexpr qint64 maxJsonBytes = 1024 * 1024;
/// Width and height of the picture, as for the built-in tracks.
constexpr int maxSide = picturereader::maxSide;
/// Characters in the name, author, task, each hint and each sample line (characterCount).
constexpr int maxTextLength = 4000;
constexpr int maxSampleLines = 2000;
constexpr int maxBarriers = 2;
constexpr int phaseCount = 52; ///< 13 s of 250 ms ticks
constexpr int maxGold = 1000;
constexpr int maxHints = 3;
constexpr int minHintAfter = 1;
constexpr int maxHintAfter = 20;
constexpr int defaultHintAfter = 2;

/// The ladder as kept: the texts that are not blank, in their order.
QStringList ladderOf(const QStringList &texts);

/// The characters of a text as a person counts them: a character outside the Basic Multilingual
/// Plane ("🚚") is one, though it takes two UTF-16 units.
qsizetype characterCount(QStringView text);

/// Which pictures read() decodes: both, or only the mask, for a drive of bytes already read
/// whole once (a drive never shows the picture; its header is checked all the same).
enum class Decode
{
    All,
    MaskOnly
};

/// The track, or one Swedish sentence that says why the file cannot be used. Every bound is
/// checked before the pictures are decoded: the pictures' sizes are taken from their headers.
std::variant<TrackData, QString> read(const QByteArray &fileBytes, Decode decode = Decode::All);

/// The sentence read() gives for a file over maxFileBytes, for a reader that stops before.
QString fileTooLargeText();

/// The file's bytes for a track that read() would accept: the mask as PNG, the picture as its own
/// JPEG (see TrackData::pictureJpeg) or as PNG. The same track gives the same bytes.
QByteArray write(const TrackData &track);

/// The track's version: a hash (BLAKE2b-256) of its picture, its mask and its rules (start,
/// heading, `gold`, log, barriers), as 64 hexadecimal digits. Name, author, texts, sample, id and
/// draft are not part of it: a track renamed is the same version, a track with a wall moved is
/// another. The picture counts by its JPEG file where it has one, so the version is the same on
/// every computer; the mask by the runs of one colour on each of its lines, which is the same
/// whatever format it was decoded to and a small part of its pixels to hash.
QString versionOf(const TrackData &track);

/// Why the pupil's window does not play a draft.
QString draftRefused();

/// What the pupils' work on the track is kept under: its id, or for a file written before
/// tracks had one, the first 32 digits of its version. The editor gives such a track that same
/// value as its id when it is next saved, so the work stays with it.
QString idOf(const TrackData &track);

} // namespace trackfile
