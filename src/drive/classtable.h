#pragma once

#include "drive/filecheck.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

/// The class check as a table: one JSON object a line for programs, or CSV for a spreadsheet.
/// `kurvlek-drive --class` and the class overview's "Spara som CSV…" write the same bytes.
namespace classtable {

/// One file as one JSON object on one line (without the line break): "file", "owner",
/// "stars", "error", "error_line", then "tracks", one object a track with "track",
/// "stored_stars", "stored_tries", "stored_crashes", "lines", "outcome", "crash", "line".
QByteArray jsonLine(const FileCheck &file);

/// The cells of the header row.
QStringList csvHeader();
/// The cells of one file's row, as in csvHeader. The texts that come from outside (the file's
/// name, its owner, why it cannot be read) as spreadsheetText; the numbers as they are, also a
/// negative one stored in a file, so that a spreadsheet reads it as a number.
QStringList csvRow(const FileCheck &file);
/// A UTF-8 byte order mark, the header row and one row a file, cells separated by ";" and
/// quoted where they hold ";", a quote or a line break; each row ends with CR LF.
QByteArray csv(const std::vector<FileCheck> &files);
/// A text from outside as a spreadsheet cell: one that starts with "=", "+", "-", "@", a tab
/// or a carriage return gets a leading apostrophe, so that a spreadsheet shows it as text and
/// never runs it as a formula ("=HYPERLINK(…)" as an owner's name).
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
    NoList   ///< no list stored: the track was never started
};
Verdict verdict(const FileCheck::Track &track);
/// Every verdict, in the order of the overview's legend.
QList<Verdict> verdicts();
/// The sign beside the stars: a shape of its own for each verdict, never a colour alone.
QString sign(Verdict verdict);
/// What the sign means, for the legend and a screen reader: "krock", "tog slut före målet" …
QString meaning(Verdict verdict);

/// The outcome of a track for a person, short: "mål", "krock (vägg)", "tog slut" …
QString outcomeText(const FileCheck::Track &track);
/// Why a track's stored list does not reach the goal, as a sentence; empty when it does.
QString failureText(const FileCheck::Track &track);

} // namespace classtable
