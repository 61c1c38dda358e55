/*
 * Turns a program file into content and drives one stored list of it per call through
 * headlessDrive. That function is given only the track, the lines and the options, so the owner,
 * the stored stars and the attempts are added to its result afterwards. Empty lists and missing
 * tracks come back as ordinary results with a flag set, while a text in the variant means that the
 * drive could not be made.
 */
#include "drive/filedrive.h"

#include "core/files/nativename.h"
#include "core/files/regularfile.h"
#include "core/state/workspace.h"

namespace filedrive {

std::variant<programfile::Content, QString> read(const QString &path)
{
    const auto file = programfile::readFile(path);
    if (const auto *problem = std::get_if<programfile::FileProblem>(&file))
        return QStringLiteral("kan inte läsa \"%1\": %2")
            .arg(nativename::shown(path), filedrive::problemText(path, *problem));
    const QByteArray &bytes = std::get<QByteArray>(file);
    // Not const, so that the content can be moved out at the end instead of copied.
    auto content = programfile::read(bytes);
    if (const auto *error = std::get_if<programfile::ReadError>(&content))
        return QStringLiteral("%1: %2").arg(nativename::shown(path), error->text);
    return std::get<programfile::Content>(std::move(content));
}

QString problemText(const QString &path, programfile::FileProblem problem)
{
    return programfile::problemText(path, problem);
}

std::variant<DriveResult, QString> driveTrack(const programfile::Content &content, int track,
                                              const HeadlessStage::Options &options)
{
    const auto n = static_cast<size_t>(track);
    const QStringList &list = content.work.lists.at(n);
    std::variant<DriveResult, QString> result = DriveResult{};
    if (list.isEmpty()) {
        // As the class check tells it: a track never worked on is not a run that ended.
        DriveResult &empty = std::get<DriveResult>(result);
        empty.track = track;
        empty.listEmpty = true;
    } else {
        result = headlessDrive(track, list, options);
    }
    // A text from headlessDrive skips this and is returned as it is.
    if (auto *r = std::get_if<DriveResult>(&result)) {
        r->owner = content.owner;
        r->storedStars = content.work.RESARR.at(n).STARS;
        r->attempts = content.work.attempts.at(n).attempts;
    }
    return result;
}

std::variant<DriveResult, QString> driveOwn(const programfile::Content &content, qsizetype index,
                                            const QString &path, TrackShelf &shelf,
                                            const HeadlessStage::Options &options)
{
    const OwnTrackWork &work = content.work.own.at(index);
    const int slot = TrackSlot::own(index).number();
    std::variant<DriveResult, QString> result = DriveResult{};
    // Tested before the track is looked for, so work without lines is reported as empty even when
    // no track file holds its track. This branch fills in every field itself because it returns
    // before the common part below.
    if (work.list.isEmpty()) {
        DriveResult &empty = std::get<DriveResult>(result);
        empty.track = slot;
        // The shelf's name for the track goes first; the name kept with the work is used when the
        // shelf has no entry.
        const auto entry = shelf.entry(path, work.id);
        empty.trackName = entry ? entry->name : work.name;
        empty.listEmpty = true;
        empty.identity = work.id;
        empty.owner = content.owner;
        empty.storedStars = work.result.STARS;
        empty.attempts = work.attempts.attempts;
        return result;
    }
    const std::optional<TrackData> track = shelf.find(path, work.id);
    if (track) {
        result = headlessDrive(*track, slot, work.list, options);
        // The version as the shelf took it from the whole file: the track found here is decoded
        // for a drive, without its picture.
        const auto entry = shelf.entry(path, work.id);
        // True only when the shelf has an entry and its version differs from the one stored with
        // the work; without an entry nothing is claimed to have changed.
        if (auto *r = std::get_if<DriveResult>(&result))
            r->trackChanged = entry && entry->version != work.version;
    } else {
        // The variant still holds the DriveResult it was started with, so this get cannot throw.
        DriveResult &missing = std::get<DriveResult>(result);
        missing.track = slot;
        missing.trackName = work.name;
        missing.trackMissing = true;
    }
    // Reached by both driven and missing tracks, so a missing one also carries its identity, owner
    // and stars.
    if (auto *r = std::get_if<DriveResult>(&result)) {
        r->identity = work.id;
        r->owner = content.owner;
        r->storedStars = work.result.STARS;
        r->attempts = work.attempts.attempts;
    }
    return result;
}

} // namespace filedrive
