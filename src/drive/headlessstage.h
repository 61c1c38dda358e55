#pragma once

// src/drive: the headless drive: a stage without a window (HeadlessStage), the result of a drive
// and its JSON (driveresult.h), and kurvlek-drive itself. Uses the core, never the window.

#include "core/engine/runner.h"
#include "core/engine/runrecorder.h"
#include "core/engine/virtualclock.h"
#include "core/state/unitstate.h"
#include "core/track/catalogue.h"
#include "core/track/trackfile.h"
#include "drive/picturecache.h"
#include "drive/trackshelf.h"

#include <QHash>
#include <QImage>
#include <QStringList>
#include <memory>
#include <optional>
#include <variant>

/// A stage without a window: the track's mask, the sizes of the truck pictures and the virtual
/// clock with both barrier timers. A whole run of any track takes milliseconds and always ends
/// the same way.
class HeadlessStage : public RunStage
{
public:
    struct Options
    {
        QString dataDir;               ///< folder of the pictures, ending in "/"
        int speed = 1;                 ///< 1 to 5
        bool demonstration = false;    ///< drive as the demonstration does
        bool barriersHeldOpen = false; ///< barriers stand open and never move
        /// Longest run in logical milliseconds: a run that would wait past it stops there.
        qint64 maxMs = 3600000;
        /// Keep the whole record of the run in the drive's result.
        bool record = false;
        /// Pictures shared with other stages (a class check); without it each stage reads its
        /// own.
        std::shared_ptr<PictureCache> pictures;
        /// Where the track files of a program file's own tracks are looked for (--tracks);
        /// empty: in the program file's folder.
        QString trackFolder;
        /// The track files found so far, shared by the drives of a class check.
        std::shared_ptr<TrackShelf> trackFiles;
        /// A class seen through a course: its own tracks are driven from the course file, and
        /// the class table shows the course's tracks in its order.
        std::shared_ptr<const Course> course;
    };

    explicit HeadlessStage(Options options);

    /// Opens track 1 to 10 as the track choice does; the error text when it cannot.
    std::optional<QString> chooseTrack(int number);
    /// The track choice for any track: a track file's, or a small fixture track of a test.
    /// `trackNumber` is what the state and the record call it (BANNR).
    std::optional<QString> setUpTrack(const TrackData &track, int trackNumber);
    void setProgram(const QStringList &lines) { lines_ = lines; }
    /// One run of the program, as the run button does it.
    void run();
    /// The last run was stopped at the bound of its logical time (Options::maxMs).
    bool tooLong() const { return tooLong_; }

    const UnitState &state() const { return s_; }
    const Runner &runner() const { return runner_; }
    Runner &runner() { return runner_; }
    /// The record of the last run (and of the run in progress).
    const RunRecorder &recorder() const { return recorder_; }
    VirtualClock &clock() { return clock_; }

    // RunStage
    int lineCount() const override { return static_cast<int>(lines_.size()); }
    QString line(int index) const override { return lines_.value(index); }
    void selectLine(int) override {}
    std::optional<QString> loadTruck(const QString &fileName) override;
    QSize truckSize() const override { return truckSize_; }
    void placeView(int, int) override {}
    const QImage &mask() const override { return mask_; }
    const QStringList &probeMemo() const override;
    void DELAY(int MS) override;
    void message(const QString &) override {}
    void showCrash(int, QPoint) override {}
    void hideCrash() override {}
    void startBarrierTimer(int which) override;
    void stopBarrierTimer(int which) override;
    int trackNumber() const override { return s_.BANNR; }
    int speed() const override { return options_.speed; }

protected:
    /// Size of a truck picture file; the text to show when it cannot be read.
    virtual std::variant<QSize, QString> truckPictureSize(const QString &fileName) const;

private:
    std::variant<QImage, QString> readPicture(const QString &fileName) const;
    std::variant<QSize, QString> readPictureSize(const QString &fileName) const;

    Options options_;
    UnitState s_;
    VirtualClock clock_;
    Runner runner_;
    RunRecorder recorder_;
    Clock::TimerId bom1timer_;
    Clock::TimerId bom2timer_;
    QImage mask_;
    QSize truckSize_;
    QHash<QString, QSize> truckSizes_;
    QStringList lines_;
    qint64 runStart_ = 0;
    bool tooLong_ = false;
};
