#include "drive/filecheck.h"

#include "core/files/nativename.h"
#include "core/files/programfile.h"
#include "drive/filedrive.h"

#include <QFileInfo>
#include <algorithm>

bool FileCheck::Track::failing() const
{
    if (!hasList())
        return storedStars > 0;
    return !reachesGoal();
}

int FileCheck::totalStars() const
{
    int sum = 0;
    for (const Track &t : tracks)
        sum += std::max(t.storedStars, 0);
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

} // namespace

FileCheck check(const QString &path, const HeadlessStage::Options &options,
                const std::function<bool()> &cancelled, const Driven &driven)
{
    FileCheck result;
    result.path = path;
    result.fileName = nativename::shown(QFileInfo(path).fileName());

    const auto file = programfile::readFile(path);
    if (const auto *problem = std::get_if<programfile::FileProblem>(&file)) {
        result.error = filedrive::problemText(path, *problem);
        return result;
    }
    const QByteArray &bytes = std::get<QByteArray>(file);
    const auto read = programfile::read(bytes);
    if (const auto *error = std::get_if<programfile::ReadError>(&read)) {
        result.owner = programfile::readHeader(bytes).owner;
        result.error = error->text;
        result.errorLine = error->line;
        return result;
    }
    const auto &content = std::get<programfile::Content>(read);
    result.owner = content.owner;

    HeadlessStage::Options o = options;
    o.record = true; // the line a run ended on is read from its record
    for (int n = 1; n <= Workspace::trackCount; ++n) {
        FileCheck::Track &t = result.tracks.at(static_cast<size_t>(n - 1));
        const RESREC &stored = content.work.RESARR.at(static_cast<size_t>(n));
        t.storedStars = stored.STARS;
        t.storedTries = stored.TRIES;
        t.storedCrashes = stored.CRASCHES;
        t.lines = static_cast<int>(content.work.lists.at(static_cast<size_t>(n)).size());
        if (!t.hasList() || (cancelled && cancelled()))
            continue;
        const auto drive = filedrive::driveTrack(content, n, o);
        if (const QString *error = std::get_if<QString>(&drive)) {
            // The pictures of the data folder, not the file: the same for every file.
            result.error = *error;
            return result;
        }
        const DriveResult &r = std::get<DriveResult>(drive);
        if (driven)
            driven(content, n, r);
        t.outcome = r.outcome;
        if (r.crash)
            t.crash = r.crash->kind;
        t.line = endLine(r);
    }
    return result;
}

} // namespace filecheck
