#include "drive/classcheck.h"

#include "core/files/nativename.h"
#include "core/track/catalogue.h"
#include "core/track/picturereader.h"

ClassCheck::ClassCheck(HeadlessStage::Options options, QObject *parent)
    : QObject(parent), options_(std::move(options))
{
    if (!options_.pictures)
        options_.pictures = std::make_shared<PictureCache>();
}

ClassCheck::~ClassCheck()
{
    ++generation_;
    pool_.clear();
    pool_.waitForDone();
}

std::optional<QStringList> ClassCheck::filesIn(const QString &folder)
{
    // Read with the system's own calls: a name that is no UTF-8 (a Latin-1 name from an old
    // share) is kept, where Qt would leave the file out. System entries too (a named pipe, a
    // broken link under a pupil's name): each becomes a row that says why it cannot be read.
    return nativename::filesIn(folder, QStringLiteral(".kvl"));
}

std::optional<QString> ClassCheck::readTracks()
{
    for (int n = 1; n <= Workspace::trackCount; ++n) {
        const TrackInfo &t = catalogue::track(n);
        const auto picture = options_.pictures->size(options_.dataDir + t.picture);
        if (const QString *error = std::get_if<QString>(&picture))
            return *error;
        const auto mask = options_.pictures->image(options_.dataDir + t.mask);
        if (const QString *error = std::get_if<QString>(&mask))
            return *error;
        if (auto misfit = picturereader::maskProblem(
                options_.dataDir + t.mask, std::get<QImage>(mask).size(), std::get<QSize>(picture)))
            return misfit;
    }
    return std::nullopt;
}

std::vector<FileCheck> ClassCheck::checkAll(const QStringList &paths)
{
    const HeadlessStage::Options options = withTrackFiles();
    std::vector<FileCheck> results(static_cast<size_t>(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i) {
        pool_.start([&options, &results, &paths, i] {
            results[static_cast<size_t>(i)] = filecheck::check(paths[i], options);
        });
    }
    pool_.waitForDone();
    return results;
}

void ClassCheck::start(const QStringList &paths)
{
    cancel();
    const int generation = generation_;
    pending_ = static_cast<int>(paths.size());
    running_ = true;
    if (paths.isEmpty()) {
        running_ = false;
        emit finished(false);
        return;
    }
    const HeadlessStage::Options options = withTrackFiles();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const int index = static_cast<int>(i);
        // The destructor waits for the pool, so a worker never outlives this object; a result
        // posted after it is gone is dropped with its event.
        pool_.start([this, options, path = paths[i], generation, index] {
            const auto stale = [this, generation] { return generation_ != generation; };
            if (stale())
                return;
            const FileCheck check = filecheck::check(path, options, stale);
            if (stale())
                return;
            QMetaObject::invokeMethod(
                this, [this, generation, index, check] { checked(generation, index, check); },
                Qt::QueuedConnection);
        });
    }
}

HeadlessStage::Options ClassCheck::withTrackFiles() const
{
    // Every check looks at the track files anew: a teacher may have added one since.
    HeadlessStage::Options options = options_;
    options.trackFiles = filecheck::shelfFor(options_);
    return options;
}

void ClassCheck::checked(int generation, int index, const FileCheck &check)
{
    if (generation != generation_ || !running_)
        return;
    emit fileChecked(index, check);
    if (generation != generation_)
        return; // cancelled or started again by a receiver of the file
    if (--pending_ == 0) {
        running_ = false;
        emit finished(false);
    }
}

void ClassCheck::cancel()
{
    ++generation_;
    pool_.clear();
    if (running_) {
        running_ = false;
        emit finished(true);
    }
}
