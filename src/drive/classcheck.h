#pragma once

#include "drive/filecheck.h"
#include "drive/headlessstage.h"

#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <optional>
#include <vector>

/// The teacher's check of a whole class: every pupil's program file read and its stored lists
/// driven (filecheck::check), on all cores at once. The drives share one reading of the
/// pictures, so each track's mask is decoded once for the whole class, and one shelf of the
/// track files (Options::trackFolder, or the class's folder) for each check, which keeps only
/// what identifies their tracks and decodes a track when a pupil's work on it is driven.
///
/// Blocking for the command line (checkAll), or in the background for the window (start): the
/// results come back in the thread that owns the object, one file at a time, and the check
/// can be cancelled.
class ClassCheck : public QObject
{
    Q_OBJECT

public:
    /// `options` as for a drive; its picture cache is made here when it has none.
    explicit ClassCheck(HeadlessStage::Options options, QObject *parent = nullptr);
    /// Cancels a check in progress and waits for the drives under way.
    ~ClassCheck() override;

    /// The ".kvl" files of a folder (the suffix in any case), by name whatever its case, also
    /// those whose name is no UTF-8 (their bytes kept, nativename); nothing when the folder
    /// cannot be read.
    static std::optional<QStringList> filesIn(const QString &folder);
    /// Every track's pictures can be read; the text to show when one cannot. Reads them into
    /// the cache, so the drives find them there.
    std::optional<QString> readTracks();

    /// The course the next checks see the class through (HeadlessStage::Options::course);
    /// none for the class as it is.
    void setCourse(std::shared_ptr<const Course> course) { options_.course = std::move(course); }

    /// Checks every file and returns the results in the order of `paths`.
    std::vector<FileCheck> checkAll(const QStringList &paths);

    /// Starts checking in the background; fileChecked for each file as it is done, in any
    /// order, then finished. A check in progress is cancelled first.
    void start(const QStringList &paths);
    /// No fileChecked after this; finished(true) at once. The drives under way end after their
    /// current track.
    void cancel();
    bool running() const { return running_; }

signals:
    /// The file at `index` of the paths given to start.
    void fileChecked(int index, const FileCheck &check);
    void finished(bool cancelled);

private:
    void checked(int generation, int index, const FileCheck &check);
    /// The options of one check, with a shelf of track files of its own.
    HeadlessStage::Options withTrackFiles() const;

    HeadlessStage::Options options_;
    QThreadPool pool_;
    /// Each start has its number; results of an earlier one are dropped.
    std::atomic_int generation_ = 0;
    int pending_ = 0;
    bool running_ = false;
};
