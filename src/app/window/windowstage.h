#pragma once

#include "core/engine/runner.h"
#include "core/track/keptpictures.h"

class TForm1;

/// The window as the runner's stage: the instruction list, the truck and crash pictures, the
/// barrier timers and the message boxes of TForm1. Wired once, in TForm1's constructor.
class WindowStage : public RunStage
{
public:
    explicit WindowStage(TForm1 &form) : form_(form) {}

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
    void betweenLines(int next) override;
    int trackNumber() const override;
    int speed() const override;

private:
    TForm1 &form_;
    mutable QStringList memo_;
    KeptPictures trucks_;
};
