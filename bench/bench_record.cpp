// What recording a run costs: a headless drive of track 10's sample with the recorder listening
// and without it, and the size of that run's record in memory.
//
// Reports medians in ms and the record's bytes.
// Targets: recording adds at most 3 % to the drive; the record stays under 64 kB.

#include "core/program/solutions.h"
#include "drive/headlessstage.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");

/// Median of `rounds` drives of track 10's sample, each on a stage chosen afresh.
double medianDriveMs(int rounds, bool recording)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        HeadlessStage::Options o;
        o.dataDir = dataDir;
        HeadlessStage stage(o);
        if (stage.chooseTrack(10))
            return -1;
        if (!recording)
            stage.runner().removeListener(const_cast<RunRecorder *>(&stage.recorder()));
        stage.setProgram(solutions::forTrack(10));
        QElapsedTimer timer;
        timer.start();
        stage.run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

qint64 bytesOf(const QString &s)
{
    return qint64(s.capacity()) * qint64(sizeof(QChar));
}

/// The record's memory: the value, its lists' elements and the texts they hold.
qint64 recordBytes(const RunRecord &r)
{
    qint64 bytes = sizeof(RunRecord);
    bytes += qint64(r.steps.capacity()) * qint64(sizeof(RunStep));
    for (const RunStep &s : r.steps)
        bytes += bytesOf(s.text);
    bytes += qint64(r.events.capacity()) * qint64(sizeof(RunEvent));
    for (const RunEvent &e : r.events)
        bytes += bytesOf(e.text);
    return bytes;
}

} // namespace

int main()
{
    // Alternate the two kinds so that a busy machine weighs on both alike.
    std::vector<double> without, with;
    for (int round = 0; round < 5; ++round) {
        without.push_back(medianDriveMs(5, false));
        with.push_back(medianDriveMs(5, true));
    }
    std::sort(without.begin(), without.end());
    std::sort(with.begin(), with.end());
    const double plain = without[without.size() / 2];
    const double recorded = with[with.size() / 2];
    if (plain <= 0 || recorded <= 0) {
        std::printf("track 10 cannot be opened from %s\n", qPrintable(dataDir));
        return 1;
    }
    const double extra = (recorded - plain) / plain * 100;
    std::printf("%-40s %9.3f ms\n", "drive of track 10's sample", plain);
    std::printf("%-40s %9.3f ms  (%+.1f %%, target <= 3 %%)  %s\n", "  with the recorder", recorded,
                extra, extra <= 3 ? "ok" : "OVER TARGET");

    HeadlessStage::Options o;
    o.dataDir = dataDir;
    HeadlessStage stage(o);
    (void)stage.chooseTrack(10);
    stage.setProgram(solutions::forTrack(10));
    stage.run();
    const RunRecord &r = *stage.recorder().last();
    const qint64 bytes = recordBytes(r);
    std::printf("%-40s %9lld bytes (%lld steps, %lld events; target < 65536)  %s\n",
                "record of that run", bytes, qint64(r.steps.size()), qint64(r.events.size()),
                bytes < 65536 ? "ok" : "OVER TARGET");
    return extra <= 3 && bytes < 65536 ? 0 : 1;
}
