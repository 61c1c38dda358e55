// The window's drawing and pacing on a real display (run it under Xvfb or a desktop):
//  1. the cost of one frame of the truck on the window: placing it with carpos and
//     painting what changed, over a stretch of track 10;
//  2. a whole demonstration of track 10 at speed 1 on the real clock against the sum of its
//     waits (target: real ÷ waits ≤ 1.01);
//  3. what the aids add to a frame: the trail of that demonstration under the truck and the
//     timeline's cursor moved, against the same frames without the trail and with the cursor
//     still (target: at most 0.2 ms), and the memory the kept trail picture takes.
//
// Measures 1 and 2 run at the first size given; measure 3 at each size in turn, in one run,
// the window resized between them (not the screen's size: 1024x768 and 1920x1080 when none is
// given).
//
//   xvfb-run -s "-screen 0 1920x1080x24" build/bench/bench_window_run [WIDTHxHEIGHT ...]

#include "app/aids/runaids.h"
#include "app/aids/timeline.h"
#include "app/aids/traillayer.h"
#include "app/dialogs/unit2.h"
#include "app/dialogs/unit3.h"
#include "app/dialogs/unit4.h"
#include "app/session/runsession.h"
#include "app/widgets/trackpicture.h"
#include "app/widgets/trackview.h"
#include "app/window/uifont.h"
#include "app/window/unit1.h"
#include "core/engine/motion.h"
#include "core/engine/realclock.h"
#include "core/program/solutions.h"
#include "drive/driveresult.h"
#include "scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The sizes to measure the aids at, the first one for the whole bench.
    std::vector<QSize> sizes;
    for (int i = 1; i < argc; ++i) {
        const QStringList wh = QString::fromLocal8Bit(argv[i]).split(QLatin1Char('x'));
        if (wh.size() != 2 || wh[0].toInt() <= 0 || wh[1].toInt() <= 0) {
            std::fprintf(stderr, "usage: bench_window_run [WIDTHxHEIGHT ...]\n");
            return 2;
        }
        sizes.emplace_back(wh[0].toInt(), wh[1].toInt());
    }
    if (sizes.empty())
        sizes = {QSize(1024, 768), QSize(1920, 1080)};
    const QSize size = sizes.front();
    uifont::apply();
    RealClock clock;
    ScriptedPrompter prompter; // the demonstration's notice must not wait for a person
    prompter.suspendWhileOpen(clock);
    TForm1 form(clock, prompter);
    form.setDialogs(new TForm2(&form), new TForm3(&form), new TForm4(&form));
    form.state().BDIR = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");
    form.show();
    for (int i = 0; i < 50; ++i)
        QApplication::processEvents();
    // After the window has shown: it takes its first size as it shows.
    form.resize(size);
    for (int i = 0; i < 50; ++i)
        QApplication::processEvents();
    form.MenuItem18->setChecked(false);
    if (!form.MenuItem4Click(form.trackItem(10))) {
        std::fprintf(stderr, "track 10 could not be opened\n");
        return 2;
    }
    QApplication::processEvents();
    std::printf("window %dx%d, track area %dx%d, track picture %dx%d\n", form.width(),
                form.height(), form.trackArea().width(), form.trackArea().height(),
                form.bana->width(), form.bana->height());

    // 1. One frame: the truck one pixel further along the start of the sample route (a turn
    //    to heading 45, then straight on) and the changed region painted.
    std::vector<double> frames;
    for (int i = 0; i < 3; ++i) {
        form.state().CARDIR = motion::turnStep(form.state().CARDIR, true);
        form.setbil();
    }
    motion::Move move(form.state().CARDIR, 530, true);
    for (qint64 z = 1; z <= move.drive(); ++z) {
        const QPoint d = move.step(z);
        form.state().PX += d.x();
        form.state().PY += d.y();
        QElapsedTimer t;
        t.start();
        form.carpos(form.state().PX, form.state().PY);
        QApplication::processEvents(); // paints the changed region and flushes it
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    if (form.state().ABORT)
        std::printf("the truck crashed on the way: the figures are not of a drive\n");
    std::sort(frames.begin(), frames.end());
    double sum = 0;
    for (double f : frames)
        sum += f;
    std::printf("frame (carpos + paint): median %.3f ms, mean %.3f ms, 95th percentile %.3f ms\n",
                frames[frames.size() / 2], sum / double(frames.size()),
                frames[frames.size() * 95 / 100]);

    // The worst case: the whole track area painted, as when the view scrolls with the truck.
    std::vector<double> full;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer t;
        t.start();
        form.trackView->update();
        QApplication::processEvents();
        full.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(full.begin(), full.end());
    std::printf("whole track area painted: median %.3f ms, 95th percentile %.3f ms\n",
                full[full.size() / 2], full[full.size() * 95 / 100]);

    // 2. A whole demonstration of track 10 at speed 1.
    HeadlessStage::Options o;
    o.dataDir = form.state().BDIR;
    o.demonstration = true;
    const auto drive = headlessDrive(10, solutions::forTrack(10), o);
    const qint64 waits = std::get<DriveResult>(drive).virtualMs;
    form.MenuItem4Click(form.trackItem(10));
    QElapsedTimer wall;
    wall.start();
    form.MenuItem16Click();
    const double real = double(wall.nsecsElapsed()) / 1e6;
    std::printf("track 10 demonstration: waits %lld ms, real %.0f ms, real/waits %.4f  %s\n",
                static_cast<long long>(waits), real, real / double(waits),
                real / double(waits) <= 1.01 ? "ok" : "OVER TARGET");

    // 3. The demonstration replayed over its first seconds, as the timeline's cursor is dragged:
    //    the view scrolls with the truck, with the trail shown and the cursor following, then
    //    with both off. (A truck moved while no run is shown stands still for the aids: the
    //    labels would go around it anew at each frame, which no run or replay does.)
    // The timeline stays on view in both, so the track area has the same size: a smaller area
    // scrolls more often, which is the layout's cost, not the drawing's.
    const auto medianFrame = [&](bool aids) {
        form.trailItem->setChecked(aids);
        form.timelineItem->setChecked(true);
        QApplication::processEvents();
        std::vector<double> times;
        for (qint64 ms = 0; ms <= 4000; ms += 10) {
            QElapsedTimer t;
            t.start();
            form.session().replayAt(ms);
            if (aids)
                form.timeline->setTimeMark(ms);
            QApplication::processEvents();
            times.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        form.session().endReplay();
        QApplication::processEvents();
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    for (const QSize &at : sizes) {
        if (form.size() != at) {
            form.resize(at);
            for (int i = 0; i < 50; ++i)
                QApplication::processEvents();
        }
        const double without = medianFrame(false);
        const qint64 drawnBefore = form.aids().trail().tilesDrawn();
        const double with = medianFrame(true);
        std::printf("window %dx%d, track area %dx%d: frame with the trail drawn and the timeline's "
                    "cursor moved: median %.3f ms, without %.3f ms; the aids add %.3f ms  %s\n",
                    form.width(), form.height(), form.trackArea().width(),
                    form.trackArea().height(), with, without, with - without,
                    with - without <= 0.2 ? "ok" : "OVER TARGET");
        std::printf(
            "the kept trail picture: %lld tiles (%lld drawn during those frames), %lld bytes "
            "(%.2f MB)\n",
            static_cast<long long>(form.aids().trail().tiles()),
            static_cast<long long>(form.aids().trail().tilesDrawn() - drawnBefore),
            static_cast<long long>(form.aids().trail().bytes()),
            double(form.aids().trail().bytes()) / (1024.0 * 1024.0));
    }
    return 0;
}
