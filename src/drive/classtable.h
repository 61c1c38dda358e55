#pragma once

#include "drive/filecheck.h"
#include "drive/orderedjson.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

/// The class check as a table: one JSON object a line for programs, or CSV for a spreadsheet.
/// `kurvlek-drive --class` and the class overview's "Spara som CSV…" write the same bytes.
namespace classtable {

/// One file as one JSON object on one line (without the line break): "file", "owner",
/// "stars", "error", "error_line", then "tracks", one object a track with "track",
/// "stored_stars", "stored_tries", "stored_crashes", "lines", "outcome", "crash", "line",
/// "attempts" (the pupil's attempts counted: "total", "before_goal", "minutes_to_goal"); the
/// ten tracks, then the file's work on track files, each with the track's name as "track" and
/// its "identity" after it, and the outcome "no-track" when its track file was not found.
QByteArray jsonLine(const FileCheck &file);

/// A track of track files that the class has worked on: one group of columns in the table.
struct OwnColumn
{
    QString identity;
    QString name;  ///< as the first file by name that holds it calls it
    QString label; ///< the heading: the name, or with the identity's start where names repeat

    friend bool operator==(const OwnColumn &, const OwnColumn &) = default;
};
/// The tracks of track files the files hold, by name (Swedish order), then identity.
QList<OwnColumn> ownColumns(const std::vector<FileCheck> &files);
/// The columns in the order of ownColumns, each with its label.
QList<OwnColumn> ordered(QList<OwnColumn> columns);
/// Where the track `identity` is in the file's work on track files; nothing when it is not.
const FileCheck::OwnTrack *ownTrack(const FileCheck &file, const QString &identity);

/// The cells of the header row: the ten tracks' groups of cells, then one group for each of
/// `own`.
QStringList csvHeader(const QList<OwnColumn> &own = {});
/// The cells of one file's row, as in csvHeader. The texts that come from outside (the file's
/// name, its owner, why it cannot be read) as spreadsheetText; the numbers as they are, also a
/// negative one stored in a file, so that a spreadsheet reads it as a number. A track of `own`
/// the file has no work on gets empty cells.
QStringList csvRow(const FileCheck &file, const QList<OwnColumn> &own = {});
/// A UTF-8 byte order mark, the header row and one row a file, cells separated by ";" and
/// quoted where they hold ";" or a quote; each row ends with CR LF. No cell holds a control
/// character (NUL, ESC, CR, a line break …): they are dropped. A group of columns for each of
/// ownColumns(files) follows the ten tracks.
QByteArray csv(const std::vector<FileCheck> &files);
/// The header cells of one track's group under `label`: six, and a seventh ("ändrad") for a
/// track of a track file (`own`).
QStringList groupHeader(const QString &label, bool own);
/// The cells of one track's group, as groupHeader; empty cells where there is no `track`.
QStringList groupCells(const FileCheck::Track *track, bool own);
/// The rows as a CSV file's bytes, as csv writes them.
QByteArray csvBytes(const QList<QStringList> &rows);
/// A track's JSON keys after "track" (and "identity") added to `out`, as jsonLine writes them.
QByteArray trackJson(OrderedJson &out, const FileCheck::Track &track);

/// A text from outside as a spreadsheet cell: its control characters dropped, and one that then
/// starts with "=", "+", "-" or "@" gets a leading apostrophe, so that a spreadsheet shows it as
/// text and never runs it as a formula ("=HYPERLINK(…)" as an owner's name).
QString spreadsheetText(const QString &text);

/// What became of a track's stored list, as the class overview tells it apart.
enum class Verdict
{
    Goal,    ///< the list reaches the goal
    NoLog,   ///< in the goal without a log
    Crash,   ///< a wall, the edge or a barrier
    Ended,   ///< the lines ran out before the goal
    Stopped, ///< a line that cannot be run (a load where there is no log …)
    TooLong, ///< stopped by the bound of time
    NoList,  ///< no list stored: the track was never started
    NotRun,  ///< a list the pupil never ran (no tries stored) that does not reach the goal
    NoTrack  ///< the track file of a track file's work was not found: nothing was driven
};
/// A list that does not reach the goal and that the pupil never ran is NotRun, whatever the
/// drive found: it is no crash of the pupil's, only lines written and saved.
Verdict verdict(const FileCheck::Track &track);
/// Every verdict of a run or of no list, in the order of the overview's legend. NoTrack is
/// not among them: its sign is its words.
QList<Verdict> verdicts();
/// The sign beside the stars: a shape of its own for each verdict, never a colour alone;
/// "bana saknas" for NoTrack.
QString sign(Verdict verdict);
/// What the sign means, for the legend and a screen reader: "krock", "tog slut före målet" …
QString meaning(Verdict verdict);

/// The mark beside the sign of work kept on another version of its track than the one driven,
/// what it means in the legend, and the sentence that explains it.
/// The rungs of a track's ladder of hints the pupil opened, in a track's cell: "L2"; none for 0.
QString hintsSign(qint32 opened);
/// The same in words: "2 ledtrådar öppnade".
QString hintsText(qint32 opened);
QString changedSign();
QString changedMeaning();
QString changedText();

/// The outcome of a track for a person, short: "mål", "krock (vägg)", "tog slut", "bana
/// saknas" …
QString outcomeText(const FileCheck::Track &track);
/// The pupil's attempts on a track as a sentence: "6 försök, 3 före första målet, 12 minuter
/// till målet."; empty without any attempt.
QString attemptsText(const AttemptCounts &counts);
/// Why a track's stored list does not reach the goal, as a sentence; empty when it does.
QString failureText(const FileCheck::Track &track);

} // namespace classtable
