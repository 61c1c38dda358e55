#pragma once

// Small fixture tracks: a mask painted in the test, truck pictures of the real sizes.

#include "core/engine/motion.h"
#include "drive/driveresult.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

inline const QRgb road = qRgb(128, 128, 128);
inline const QRgb wall = qRgb(0, 0, 0);
inline const QRgb goal = qRgb(0, 255, 0);
inline const QRgb logPlace = qRgb(255, 0, 0);
inline const QRgb blue = qRgb(0, 0, 255);
inline const QRgb magenta = qRgb(255, 0, 255);

/// The size of the truck picture of a heading: the 84 × 128 truck rotated.
inline QSize rotatedTruckSize(int heading)
{
    const double a = heading * motion::radiansPerDegree;
    const double c = std::fabs(std::cos(a));
    const double s = std::fabs(std::sin(a));
    return QSize(static_cast<int>(std::lround(128 * c + 84 * s)),
                 static_cast<int>(std::lround(128 * s + 84 * c)));
}

/// The headless stage with in-memory truck sizes, recording what a window would show.
class FixtureStage : public HeadlessStage
{
public:
    explicit FixtureStage(Options o = {}) : HeadlessStage(std::move(o)) {}

    void selectLine(int index) override { selected << index; }
    void message(const QString &text) override { shown << text; }
    void showCrash(int size, QPoint probe) override { crashSizes << size, crashProbe = probe; }
    void hideCrash() override { crashHidden = true; }
    void stopBarrierTimer(int which) override
    {
        stops << which;
        HeadlessStage::stopBarrierTimer(which);
    }
    void finished() override { ++finishes; }
    void endDemonstration() override { ++demonstrationEnds; }
    void refresh() override { ++refreshes; }
    std::optional<QString> loadTruck(const QString &fileName) override
    {
        loadedTrucks << fileName;
        return HeadlessStage::loadTruck(fileName);
    }

    QList<int> selected;
    QStringList shown;
    QList<int> crashSizes;
    QPoint crashProbe;
    bool crashHidden = false;
    QList<int> stops;
    int finishes = 0;
    int demonstrationEnds = 0;
    int refreshes = 0;
    QStringList loadedTrucks;

protected:
    std::variant<QSize, QString> truckPictureSize(const QString &fileName) const override
    {
        const QString digits =
            fileName.section(QLatin1Char(' '), 1).section(QLatin1Char('.'), 0, 0);
        return rotatedTruckSize(digits.toInt());
    }
};

/// A 400 × 1000 road with walls around, the truck starting at the bottom facing up.
struct Fixture
{
    QImage mask{400, 1000, QImage::Format_RGB32};
    TrackData track; ///< opened with `mask` as its mask

    Fixture()
    {
        mask.fill(wall);
        fill(QRect(20, 20, 360, 960), road);
        track.startDir = 90;
        track.start = QPoint(242, 964); // centre 200, 900 with the 84 × 128 truck
        track.gold = 3;
    }
    /// Barrier 1 with its picture's corner at `corner`, starting its round where the built-in
    /// barriers 1 do.
    void barrier1(QPoint corner)
    {
        if (track.barriers.isEmpty())
            track.barriers.append({corner, 10});
        else
            track.barriers[0].corner = corner;
    }
    /// Barrier 2 likewise. A track without barrier 1 gets one at the same corner whose ground
    /// is nowhere on the mask, so only barrier 2 is ever met.
    void barrier2(QPoint corner)
    {
        if (track.barriers.isEmpty())
            track.barriers.append({corner, 10});
        track.barriers.append({corner, 25});
    }
    void fill(QRect r, QRgb c)
    {
        QPainter p(&mask);
        p.fillRect(r, QColor(c));
    }
};

inline void open(FixtureStage &stage, Fixture &f, const QStringList &program)
{
    TrackData track = f.track;
    track.mask = f.mask;
    ASSERT_EQ(stage.setUpTrack(track, 1), std::nullopt);
    stage.setProgram(program);
    stage.stops.clear(); // the track choice stops both timers first
    stage.loadedTrucks.clear();
}
