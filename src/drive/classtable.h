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
/// The cells of one file's row, as in csvHeader.
QStringList csvRow(const FileCheck &file);
/// A UTF-8 byte order mark, the header row and one row a file, cells separated by ";" and
/// quoted where they hold ";", a quote or a line break; each row ends with CR LF.
QByteArray csv(const std::vector<FileCheck> &files);

/// The outcome of a track for a person, short: "mål", "krock (vägg)", "tog slut" …
QString outcomeText(const FileCheck::Track &track);
/// Why a track's stored list does not reach the goal, as a sentence; empty when it does.
QString failureText(const FileCheck::Track &track);

} // namespace classtable
