#pragma once

#include "drive/filecheck.h"
#include "drive/headlessstage.h"
#include "paper/runpage.h"

#include <QDate>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PaperPainter;
class QPagedPaintDevice;

/// One pupil's file as the class report shows it: its row of the table and a page for each
/// track with a stored list, the tracks of track files included.
struct PupilWork
{
    FileCheck check;
    QList<RunPage> pages;
};

/// The class report on paper: first the class table (owners, stars per track, the total, ✗
/// where a stored list does not reach the goal with the reason, the files that cannot be read
/// with theirs), then one page for every pupil and track with a stored list, its run the
/// headless drive of that list.
namespace classreport {

/// The tracks of track files a class has worked on, as their pages show them: each read once,
/// when the first page of it is made, its picture made no larger than paper needs. Shared by
/// the drives of every file, from any thread.
class OwnTrackPictures
{
public:
    struct Track
    {
        QImage picture; ///< its size in the track's pixels is deviceIndependentSize()
        bool barrier1 = false;
        bool barrier2 = false;
        TrackData rules; ///< the track without its pictures: where its barriers stand
    };
    /// The longest side a picture keeps on paper: about 300 dots an inch across an A4 page.
    static constexpr int maxSide = 2048;

    /// The track `identity` as `shelf` finds it for the file at `programPath`; nothing when it
    /// cannot be read.
    std::optional<Track> get(TrackShelf &shelf, const QString &programPath,
                             const QString &identity);

private:
    QMutex mutex_;
    QHash<QString, Track> tracks_; ///< by identity
};

/// The ten built-in tracks' pictures and barriers, read once for a whole class. A track whose
/// pictures cannot be read has none; its pages say why. The tracks of track files come as the
/// pages need them.
struct Tracks
{
    std::array<TrackData, 10> tracks;
    std::array<QString, 10> problems;
    std::shared_ptr<OwnTrackPictures> own = std::make_shared<OwnTrackPictures>();
};
Tracks readTracks(const QString &dataDir);

/// Reads and drives the file at `path` (filecheck::check) and makes its pages; through a course
/// (`options.course`), the pages of the course's tracks in its order. The work on
/// track files is driven on the track files `options.trackFiles` finds (one shelf for the
/// whole class), a list whose track file is missing has a page with the list alone.
PupilWork collect(const QString &path, const HeadlessStage::Options &options, const Tracks &tracks,
                  const QDate &date, const std::function<bool()> &cancelled = {});

/// Paints the class table for `folder` on the painter's current page, going on to more pages
/// when it does not fit on one. Through a `course`: its tracks in its order, with how many each
/// pupil has reached and the furthest open on `date`.
void paintTable(PaperPainter &paper, const QString &folder, const std::vector<PupilWork> &class_,
                const QDate &date, const Course *course = nullptr);

/// The whole report on `device`, blocking: the files are driven on all cores at once. The text
/// to show when the device could not be written.
std::optional<QString> write(QPagedPaintDevice &device, const QString &folder,
                             const QStringList &paths, const HeadlessStage::Options &options,
                             const QDate &date = QDate::currentDate());

} // namespace classreport

/// The class report in the background, for the window's class overview: the files are read and
/// driven on all cores at once, then the pages are painted one a turn of the event loop (the
/// trail's painter draws on the thread of the window), so the window stays responsive and the
/// report can be cancelled at any time.
class ClassReport : public QObject
{
    Q_OBJECT

public:
    explicit ClassReport(HeadlessStage::Options options, QObject *parent = nullptr);
    /// The course the next reports see the class through; none for the class as it is.
    void setCourse(std::shared_ptr<const Course> course) { options_.course = std::move(course); }
    /// Cancels a report in progress and waits for the drives under way.
    ~ClassReport() override;

    /// Starts the report of the files at `paths` of `folder` on `device`, which must live
    /// until finished. A report in progress is cancelled first.
    void start(QPagedPaintDevice &device, const QString &folder, const QStringList &paths);
    /// Stops at once; finished(true). What was painted is not ended: the caller drops it.
    void cancel();
    bool running() const { return running_; }

signals:
    /// `done` of `total` steps: a file driven, a page painted. `total` grows once the pages are
    /// known.
    void progressed(int done, int total);
    /// The report is complete (`error` empty), could not be written (`error` says why), or was
    /// cancelled.
    void finished(bool cancelled, const QString &error);

private:
    void collected(int generation, int index, const PupilWork &work);
    void paintNext(int generation);
    void finish(bool cancelled, const QString &error);

    HeadlessStage::Options options_;
    QThreadPool pool_;
    std::atomic_int generation_ = 0;
    QDate date_;
    QString folder_;
    QPagedPaintDevice *device_ = nullptr;
    std::unique_ptr<PaperPainter> paper_;
    std::vector<PupilWork> class_;
    std::shared_ptr<classreport::Tracks> tracks_;
    int pending_ = 0;
    int done_ = 0;
    int total_ = 0;
    qsizetype nextFile_ = 0;
    qsizetype nextPage_ = 0;
    bool running_ = false;
};
