#pragma once

#include "core/engine/runner.h"
#include "drive/headlessstage.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <set>
#include <variant>

/// The result of a headless drive, as kurvlek-drive prints it.
struct DriveResult
{
    int track = 0;
    /// A track file's track: its name, shown in place of the number.
    std::optional<QString> trackName;
    /// The id of a track file's track, for the work a program file keeps on it.
    std::optional<QString> identity;
    /// The work was kept on another version of the track than the one driven now.
    bool trackChanged = false;
    /// The track file's track is a draft (its sample not yet proved).
    bool draft = false;
    /// The work's track file was not found, so nothing was driven: only the keys of the track
    /// and the file are printed, with the outcome "no-track".
    bool trackMissing = false;
    /// No list is stored for the track, so nothing was driven: only the keys of the track and
    /// the file are printed, with the outcome "empty".
    bool listEmpty = false;
    /// Only for a drive of a program file: its owner and the track's stored stars.
    std::optional<QString> owner;
    std::optional<qint32> storedStars;
    /// Only for a drive of a program file: the pupil's attempts kept on the track, oldest first.
    QList<Attempt> attempts;
    RunOutcome outcome = RunOutcome::Ended;
    std::optional<CrashInfo> crash;
    int px = 0;
    int py = 0;
    int heading = 0;
    bool log = false;
    int tries = 0;
    int crashes = 0;
    qint64 frames = 0;
    qint64 virtualMs = 0;
    QStringList messages;
    std::set<probes::Ground> touched;
    /// The whole record of the run, when asked for (HeadlessStage::Options::record).
    std::optional<RunRecord> record;
};

/// Chooses the track, runs the program once and tells how it ended; an error text when the
/// track's pictures cannot be read. A run stopped at the bound of its logical time ends
/// "too-long", unless it crashed first.
std::variant<DriveResult, QString> headlessDrive(int track, const QStringList &program,
                                                 const HeadlessStage::Options &options);
/// The same on a track file's track, opened in slot `slot` (TrackSlot::own);
/// the result carries the track's name.
std::variant<DriveResult, QString> headlessDrive(const TrackData &track, int slot,
                                                 const QStringList &program,
                                                 const HeadlessStage::Options &options);

/// The outcome a drive prints for work whose track file was not found.
QString noTrackName();
/// The outcome printed for a track without a stored list.
QString emptyName();

/// One JSON object on one line, keys in a fixed order; "record" last when there is one, and
/// after all "attempts" when the track has any: each as "at" (local time), "outcome", "line"
/// (null for none) and "lines", its list.
QByteArray toJson(const DriveResult &result);
/// The record as JSON: frame, "steps", "events", "outcome".
QJsonObject recordJson(const RunRecord &record);
