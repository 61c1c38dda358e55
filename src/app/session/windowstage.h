#pragma once

#include "core/engine/clock.h"
#include "core/engine/runner.h"
#include "drive/picturecache.h"

#include <QObject>
#include <functional>

class LineListBox;
class Prompter;
class QPlainTextEdit;
class QWidget;
class TrackPicture;

/// The window as the runner's stage: the instruction list, the truck and crash pictures, the
/// barrier timers and the message boxes. The window hands it what it works on and hears by
/// signals what only the window can do; wired once, where the window makes its session.
class WindowStage : public QObject, public RunStage
{
    Q_OBJECT

public:
    /// What the window hands its stage; every pointer outlives the stage.
    struct Parts
    {
        UnitState *state = nullptr;
        Clock *clock = nullptr;
        Prompter *prompter = nullptr;
        QWidget *boxParent = nullptr;   ///< the runner's message boxes come over it
        LineListBox *list = nullptr;    ///< ListBox1
        TrackPicture *truck = nullptr;  ///< Bil
        TrackPicture *crash = nullptr;  ///< Krock
        const QImage *mask = nullptr;   ///< fbana
        QPlainTextEdit *memo = nullptr; ///< Memo1, the probe table
        Clock::TimerId barrierTimers[2] = {-1, -1};
        /// The open track (0 for none) and the speed setting (1 to 5).
        std::function<int()> trackNumber;
        std::function<int()> speed;
    };

    explicit WindowStage(Parts parts) : parts_(std::move(parts)) {}

    int lineCount() const override;
    QString line(int index) const override;
    void selectLine(int index) override;
    std::optional<QString> loadTruck(const QString &fileName) override;
    QSize truckSize() const override;
    void placeView(int x, int y) override;
    const QImage &mask() const override;
    const QStringList &probeMemo() const override;
    void DELAY(int MS) override;
    void message(const QString &text) override;
    void showCrash(int size, QPoint probe) override;
    void hideCrash() override;
    void startBarrierTimer(int which) override;
    void stopBarrierTimer(int which) override;
    void started() override;
    void hideCongratulations() override;
    void finished() override;
    void endDemonstration() override;
    void demonstrationEndedElsewhere() override;
    void refresh() override;
    int trackNumber() const override;
    int speed() const override;

signals:
    /// Places the track picture, the barriers and the truck for a truck centre (follow rule).
    void placeWanted(int x, int y);
    /// The enabled states follow the run: it began, or it has ended.
    void refreshWanted();
    void congratulationsHidden();
    /// The run ended in the goal outside a demonstration: the congratulations panel.
    void goalReached();
    /// A demonstration ended, in the goal or elsewhere: the pupil's lines come back.
    void demonstrationEnded();

private:
    Parts parts_;
    mutable QStringList memo_;
    PictureCache trucks_; ///< each truck picture read once
};
