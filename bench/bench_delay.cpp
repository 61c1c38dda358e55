// How exactly and how cheaply the real clock waits: sequences of waits of 10 ms and 50 ms at
// speed 1, inside a run, as the truck's frames and turn steps make them.
//
// Reports real time ÷ requested time and processor time ÷ waited time.
// Targets: 500 waits of 10 ms: real ÷ requested ≤ 1.01; processor time ≤ 2 % of the waited time.

#include "core/engine/realclock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

namespace {

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

bool measure(RealClock &clock, int count, int ms, double realLimit, double cpuLimit)
{
    clock.beginRun();
    QElapsedTimer wall;
    const double cpu0 = cpuSeconds();
    wall.start();
    for (int i = 0; i < count; ++i)
        clock.delay(ms);
    const double real = double(wall.nsecsElapsed()) / 1e9;
    const double cpu = cpuSeconds() - cpu0;
    clock.endRun();

    const double requested = count * ms / 1000.0;
    const double ratio = real / requested;
    const double cpuShare = cpu / real;
    const bool ok = ratio <= realLimit && cpuShare <= cpuLimit;
    std::printf("%4d waits of %2d ms: requested %6.3f s, real %6.3f s, real/requested %.4f, "
                "cpu %.4f s = %.2f %% of the waited time  %s\n",
                count, ms, requested, real, ratio, cpu, 100 * cpuShare, ok ? "ok" : "OVER TARGET");
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RealClock clock;
    // A barrier timer ticking beside the waits, as on the tracks with barriers.
    const auto barrier = clock.addTimer(250, [] {});
    clock.start(barrier);

    bool ok = true;
    for (int round = 0; round < 3; ++round) {
        ok &= measure(clock, 500, 10, 1.01, 0.02);
        ok &= measure(clock, 100, 50, 1.01, 0.02);
    }
    std::printf("%s\n", ok ? "all within target" : "some figures over target");
    return ok ? 0 : 1;
}
