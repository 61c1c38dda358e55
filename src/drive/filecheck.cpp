/*
 * Reads one program file, then drives its ten numbered tracks and after them its work on track
 * files, filling one result on the way. The stored counts of a track are copied before its list is
 * driven, so they are there even when the list is empty or a cancel leaves it undriven. An
 * unreadable file, a damaged one or a drive that gives a text ends the pass at once, and the
 * result goes back with what it held by then. The remaining functions make the shelf that finds
 * track files and word what that shelf left out.
 */
#include "drive/filecheck.h"

#include "core/files/nativename.h"
#include "core/files/programfile.h"
#include "core/state/workspace.h"
#include "drive/filedrive.h"

#include <QFileInfo>
#include <algorithm>

// A list that was not driven has no outcome, so it counts as failing too: after a cancel, or when
// its track was not found.
bool FileCheck::Track::failing() const
{
    // Without lines only the stars decide: 3 stored stars give true, 0 give false.
    if (!hasList())
        return storedStars > 0;
    return !reachesGoal();
}

int FileCheck::totalStars() const
{
    // A negative stored count adds 0 instead of taking from the other tracks: -5 and 3 give 3, not
    // -2.
    int sum = 0;
    for (const Track &t : tracks)
        sum += std::max(t.storedStars, 0);
    for (const OwnTrack &o : own)
        sum += std::max(o.track.storedStars, 0);
    return sum;
}

namespace filecheck {

namespace {

/// The line the run ended on, from 1, read from the run's record.
int endLine(const DriveResult &r)
{
    if (!r.record || r.record->steps.empty())
        return 0;
    const RunStep &last = r.record->steps.back();
    return last.endedBy == LineEnd::Done ? 0 : last.line + 1;
}

/// The stored counts of a track and, when there are lines, how they drive.
void stored(FileCheck::Track &t, const RESREC &result, const QStringList &list,
            const TrackAttempts &attempts)
{
    // Must run before hasList() is asked, since that looks only at the line count set here.
    t.attempts = attemptcounts::of(attempts);
    t.storedStars = result.STARS;
    t.storedTries = result.TRIES;
    t.storedCrashes = result.CRASCHES;
    t.lines = static_cast<int>(list.size());
}

// The crash kind keeps its default None unless the drive has a crash. The line comes from the
// record, so the drive must have been made with Options::record set.
void takeDrive(FileCheck::Track &t, const DriveResult &r)
{
    t.outcome = r.outcome;
    if (r.crash)
        t.crash = r.crash->kind;
    t.line = endLine(r);
}

} // namespace

FileCheck check(const QString &path, const HeadlessStage::Options &options,
                const std::function<bool()> &cancelled, const Driven &driven)
{
    FileCheck result;
    result.path = path;
    result.fileName = nativename::shown(QFileInfo(path).fileName());

    const auto file = programfile::readFile(path);
    if (const auto *problem = std::get_if<programfile::FileProblem>(&file)) {
        // errorLine stays 0 here, as no line of the file is to blame.
        result.error = filedrive::problemText(path, *problem);
        return result;
    }
    const QByteArray &bytes = std::get<QByteArray>(file);
    const auto read = programfile::read(bytes);
    if (const auto *error = std::get_if<programfile::ReadError>(&read)) {
        // A failed parse gives no content to take the owner from, so the header is read by itself
        // from the same bytes.
        result.owner = programfile::readHeader(bytes).owner;
        result.error = error->text;
        result.errorLine = error->line;
        return result;
    }
    const auto &content = std::get<programfile::Content>(read);
    result.owner = content.owner;

    HeadlessStage::Options o = options;
    o.record = true; // the line a run ended on is read from its record
    // The program file's arrays are used with the track number itself, the result's with one less:
    // track 1 takes RESARR[1] and goes into tracks[0].
    for (int n = 1; n <= Workspace::trackCount; ++n) {
        FileCheck::Track &t = result.tracks.at(static_cast<size_t>(n - 1));
        stored(t, content.work.RESARR.at(static_cast<size_t>(n)),
               content.work.lists.at(static_cast<size_t>(n)),
               content.work.attempts.at(static_cast<size_t>(n)));
        t.hintsOpened = content.work.hintsOpened.at(static_cast<size_t>(n));
        // Goes on instead of leaving the loop, so that the tracks after a cancel still get their
        // stored counts.
        if (!t.hasList() || (cancelled && cancelled()))
            continue;
        const auto drive = filedrive::driveTrack(content, n, o);
        if (const QString *error = std::get_if<QString>(&drive)) {
            // The pictures of the data folder, not the file: the same for every file.
            result.error = *error;
            return result;
        }
        takeDrive(t, std::get<DriveResult>(drive));
        if (driven)
            driven(content, n, std::get<DriveResult>(drive));
    }

    // A shelf handed in is shared with other files' checks; otherwise one is made that lasts for
    // this call.
    std::shared_ptr<TrackShelf> shelf = options.trackFiles;
    if (!shelf)
        shelf = shelfFor(options);
    // The shelf is asked only when the file has work on track files, so other files carry no such
    // sentences.
    if (!content.work.own.isEmpty())
        for (const TrackShelf::LeftOut &l : shelf->leftOut(path))
            result.leftOutTracks << leftOutText(l);
    for (qsizetype i = 0; i < content.work.own.size(); ++i) {
        const OwnTrackWork &work = content.work.own.at(i);
        FileCheck::OwnTrack &own = result.own.emplace_back();
        own.identity = work.id;
        own.name = work.name;
        if (const auto entry = shelf->entry(path, work.id))
            own.name = entry->name;
        FileCheck::Track &t = own.track;
        stored(t, work.result, work.list, work.attempts);
        t.hintsOpened = work.hintsOpened;
        if (!t.hasList() || (cancelled && cancelled()))
            continue;
        const auto drive = filedrive::driveOwn(content, i, path, *shelf, o);
        if (const QString *error = std::get_if<QString>(&drive)) {
            result.error = *error; // the truck's pictures, as above
            return result;
        }
        const DriveResult &r = std::get<DriveResult>(drive);
        t.noTrack = r.trackMissing;
        t.trackChanged = r.trackChanged;
        // A missing track was not driven, so its outcome must stay empty and not look like a run
        // that ended.
        if (!r.trackMissing)
            takeDrive(t, r);
        if (driven)
            driven(content, TrackSlot::own(i).number(), r);
    }
    return result;
}

std::shared_ptr<TrackShelf> shelfFor(const HeadlessStage::Options &options)
{
    auto shelf = std::make_shared<TrackShelf>(options.trackFolder);
    if (options.course)
        shelf->carry(*options.course);
    return shelf;
}

QString leftOutText(const TrackShelf::LeftOut &leftOut)
{
    // Both names go into one arg() call, so a file name that itself contains "%2" is not filled in
    // by mistake.
    return QStringLiteral("Banfilen %1 håller samma bana som %2, som är nyare och räknas; %1 "
                          "lämnades utanför.")
        .arg(nativename::shown(QFileInfo(leftOut.path).fileName()),
             nativename::shown(QFileInfo(leftOut.keptPath).fileName()));
}

QStringList leftOutTexts(const std::vector<FileCheck> &files)
{
    // Files of the same folder can each report the same track file, hence the comparison by whole
    // sentence.
    QStringList texts;
    for (const FileCheck &f : files)
        for (const QString &text : f.leftOutTracks)
            if (!texts.contains(text))
                texts << text;
    return texts;
}

} // namespace filecheck
