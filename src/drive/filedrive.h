#pragma once

#include "core/files/programfile.h"
#include "drive/driveresult.h"
#include "drive/trackshelf.h"

#include <QString>
#include <variant>

/// Driving the stored lists of a program file, for teachers who check a class's files. The
/// owner's password is not asked for: a program file is not encrypted, its owner check only
/// guards writing over it and opening it in the program.
namespace filedrive {

/// The content of a program file; the text to show when it cannot be read (programfile::readFile
/// refuses it) or is damaged (naming the line).
std::variant<programfile::Content, QString> read(const QString &path);

/// Why the file at `path` could not be read, in one sentence: that nothing is there, or
/// programfile::problemText.
QString problemText(const QString &path, programfile::FileProblem problem);

/// Drives the stored list of track 1 to 10 once, as a run in the window would from a fresh
/// choice of the track; the result carries the file's owner and the track's stored stars. A
/// track without a list is not driven (DriveResult::listEmpty).
std::variant<DriveResult, QString> driveTrack(const programfile::Content &content, int track,
                                              const HeadlessStage::Options &options);

/// Drives the stored list of the work on a track file, `content.work.own` at `index`, on its
/// track as `shelf` finds it for the file at `path`; the result carries the track's name and
/// identity, the owner and the stored stars, or says that the track was not found
/// (DriveResult::trackMissing, under the name stored with the work). Work without a list is not
/// driven (DriveResult::listEmpty).
std::variant<DriveResult, QString> driveOwn(const programfile::Content &content, qsizetype index,
                                            const QString &path, TrackShelf &shelf,
                                            const HeadlessStage::Options &options);

} // namespace filedrive
