#include "drive/versionimpact.h"

#include "core/engine/runstory.h"
#include "core/files/nativename.h"
#include "core/files/programfile.h"
#include "core/state/workspace.h"
#include "drive/driveresult.h"
#include "drive/picturecache.h"

#include <QFileInfo>
#include <QThreadPool>
#include <atomic>
#include <variant>
#include <vector>

namespace versionimpact {

namespace {

/// One file's part: nothing when it keeps no work on an earlier version of the track.
struct Found
{
    QString pupil;
    std::optional<QString> failing; ///< the sentence when the list does not reach the goal
};

std::optional<Found> driveFile(const QString &path, const TrackData &track, const QString &id,
                               const QString &version, const HeadlessStage::Options &options)
{
    const auto bytes = programfile::readFile(path);
    const QByteArray *file = std::get_if<QByteArray>(&bytes);
    if (!file)
        return std::nullopt;
    const auto read = programfile::read(*file);
    const auto *content = std::get_if<programfile::Content>(&read);
    if (!content)
        return std::nullopt;
    for (const OwnTrackWork &w : content->work.own) {
        if (w.id != id || w.version == version || w.list.isEmpty())
            continue;
        Found found{content->owner.isEmpty() ? nativename::shown(QFileInfo(path).fileName())
                                             : content->owner,
                    std::nullopt};
        const auto drive = headlessDrive(track, TrackSlot::own(0).number(), w.list, options);
        const auto *r = std::get_if<DriveResult>(&drive);
        if (!r)
            found.failing = std::get<QString>(drive); // the truck's pictures cannot be read
        else if (r->outcome != RunOutcome::Goal)
            found.failing = r->record ? runstory::endText(*r->record) : QString();
        return found;
    }
    return std::nullopt;
}

} // namespace

Impact check(const QString &folder, const TrackData &track, const QString &dataDir,
             const std::function<bool(int, int)> &progress)
{
    QStringList paths = nativename::filesIn(folder, QStringLiteral(".kvl")).value_or(QStringList());
    if (paths.size() > maxFiles)
        paths.resize(maxFiles);
    HeadlessStage::Options options;
    options.dataDir = dataDir;
    options.record = true;
    options.pictures = std::make_shared<PictureCache>();
    const QString id = trackfile::idOf(track);
    const QString version = trackfile::versionOf(track);

    // A pool of its own: the drives of one save, on every core, stopped together.
    std::vector<std::optional<Found>> found(size_t(paths.size()));
    std::atomic_int done = 0;
    std::atomic_bool stop = false;
    QThreadPool pool;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        pool.start([&, i] {
            if (!stop)
                found[size_t(i)] = driveFile(paths[i], track, id, version, options);
            ++done;
        });
    }
    Impact impact;
    // The caller is told how far the check is, in its own thread, until every file is done.
    constexpr int tellEveryMs = 50;
    while (!pool.waitForDone(tellEveryMs)) {
        if (progress && !stop && !progress(done, int(paths.size())))
            stop = true;
    }
    impact.cancelled = stop;
    for (const std::optional<Found> &f : found) {
        if (!f)
            continue;
        ++impact.pupils;
        if (f->failing)
            impact.failing.append({f->pupil, *f->failing});
        else
            ++impact.passing;
    }
    return impact;
}

std::optional<QString> question(const Impact &impact)
{
    if (impact.pupils == 0)
        return std::nullopt;
    QString text = impact.pupils == 1
                       ? QStringLiteral("1 elev har arbete på den förra versionen.")
                       : QStringLiteral("%1 elever har arbete på den förra versionen.")
                             .arg(impact.pupils);
    if (impact.failing.isEmpty())
        return text + (impact.pupils == 1 ? QStringLiteral(" Listan klarar banan nu också.")
                                          : QStringLiteral(" Alla listorna klarar banan nu också."));
    // The first few who would be stopped, by name: the teacher sees who and where.
    constexpr int named = 3;
    QStringList who;
    for (qsizetype i = 0; i < impact.failing.size() && i < named; ++i) {
        // Each pupil's part a sentence of its own, one after the other.
        QString sentence = impact.failing[i].sentence.trimmed();
        if (!sentence.endsWith(u'.'))
            sentence += u'.';
        who << QStringLiteral("%1: %2").arg(impact.failing[i].pupil, sentence);
    }
    if (impact.failing.size() > named)
        who << QStringLiteral("…");
    const QString names = who.join(u' ');
    if (impact.pupils == 1)
        return text + QStringLiteral(" Listan klarar inte banan nu (%1).").arg(names);
    if (impact.passing == 0)
        return text + QStringLiteral(" Ingen av listorna klarar banan nu (%1).").arg(names);
    return text + QStringLiteral(" %1 av listorna klarar banan nu också, %2 gör det inte (%3).")
                      .arg(impact.passing)
                      .arg(impact.failing.size())
                      .arg(names);
}

} // namespace versionimpact
