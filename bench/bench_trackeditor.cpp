// The track editor's costs on the largest built-in track, track 10 (2060 × 2063):
//  1. the draft fill of the whole picture from the truck (target: at most 50 ms);
//  2. one segment of a brush stroke, painted on the mask and drawn again on the canvas (only
//     its dirty rectangle), the editor window at 1024 × 768 (target: at most 4 ms);
//  3. the proof of track 10 by driving its sample, as "Spara" does (target: at most 100 ms);
//  4. the bytes the editor's history holds after one draft of the picture, on a new track made
//     from it (target: at most 4.5 MB), and after one brush line from corner to corner on the
//     track as it is (target: at most 1 MB).
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_trackeditor   (or under Xvfb, on the xcb platform)

#include "app/trackeditor/trackcanvas.h"
#include "app/trackeditor/trackdocument.h"
#include "app/trackeditor/trackeditorwindow.h"
#include "core/engine/truckpose.h"
#include "core/track/builtintrack.h"
#include "core/track/maskpaint.h"
#include "drive/headlessstage.h"
#include "drive/trackproof.h"
#include "scriptedprompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

/// Wall time and the thread's own processor time of a stretch: on a machine shared with other
/// work the second one says what the work itself costs.
struct Stopwatch
{
    QElapsedTimer wall;
    qint64 cpu0 = cpuNs();
    Stopwatch() { wall.start(); }
    static qint64 cpuNs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    std::pair<double, double> ms() const
    {
        return {wall.nsecsElapsed() / 1e6, (cpuNs() - cpu0) / 1e6};
    }
};

struct Samples
{
    std::vector<double> wall, cpu;
    void add(const Stopwatch &w)
    {
        const auto [a, b] = w.ms();
        wall.push_back(a);
        cpu.push_back(b);
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void report(const char *what, const Samples &s, double target)
{
    const double m = median(s.wall), c = median(s.cpu);
    const double worst = *std::max_element(s.wall.begin(), s.wall.end());
    std::printf("%-40s wall median %7.2f ms (worst %7.2f), processor median %7.2f ms  "
                "(target %g ms: %s)\n",
                what, m, worst, c, target, std::min(m, c) <= target ? "met" : "NOT met");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");
    auto read = builtintrack::read(10, dataDir);
    if (const QString *error = std::get_if<QString>(&read)) {
        std::fprintf(stderr, "track 10: %s\n", qPrintable(*error));
        return 2;
    }
    const TrackData track = std::get<TrackData>(read);
    std::printf("track 10: %d x %d, %lld sample lines\n", track.picture.width(),
                track.picture.height(), static_cast<long long>(track.sample.size()));

    // 1. The draft fill.
    const QPoint seed = truckpose::centre(track);
    // The colour a teacher would pick: the road's mean colour near the start, by the track's mask.
    qint64 sum[3] = {0, 0, 0}, n = 0;
    for (int y = seed.y() - 100; y <= seed.y() + 100; ++y)
        for (int x = seed.x() - 100; x <= seed.x() + 100; ++x)
            if (track.mask.valid(x, y) && (track.mask.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) {
                const QRgb c = track.picture.pixel(x, y);
                sum[0] += qRed(c), sum[1] += qGreen(c), sum[2] += qBlue(c), ++n;
            }
    const QRgb picked =
        n ? qRgb(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)) : track.picture.pixel(seed);
    Samples draft;
    qint64 roadPixels = 0;
    // The tolerance at which the draft takes the road of the whole track from the start.
    const int tolerance = 45;
    for (int i = 0; i < 15; ++i) {
        const Stopwatch watch;
        const QImage mask =
            maskpaint::draft(track.picture, truckpose::draftStart(track), picked, tolerance);
        draft.add(watch);
        if (i == 0)
            for (int y = 0; y < mask.height(); ++y)
                for (int x = 0; x < mask.width(); ++x)
                    roadPixels += mask.pixel(x, y) == maskpaint::road;
    }
    std::printf("draft at tolerance %d: %lld road pixels of %lld\n", tolerance,
                static_cast<long long>(roadPixels),
                static_cast<long long>(track.picture.width()) * track.picture.height());
    report("1. draft fill, whole picture", draft, 50);

    // 2. One brush segment: painted and drawn again.
    ScriptedPrompter prompter;
    TrackEditorWindow window(track, QString(), prompter, dataDir);
    window.resize(1024, 768);
    window.show();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    TrackCanvas &canvas = window.canvas();
    auto *scroll = qobject_cast<QScrollArea *>(canvas.parentWidget()->parentWidget());
    scroll->ensureVisible(seed.x() - 100, seed.y() - 50, 200, 200);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    canvas.setTool(*canvas.tools().find(QStringLiteral("Pensel")));
    canvas.setGround(maskpaint::road);
    canvas.setBrushSize(20);
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    canvas.installEventFilter(&counter);
    Samples segment;
    QPoint at = seed + QPoint(100, -100);
    canvas.press(at);
    QApplication::processEvents();
    for (int i = 0; i < 200; ++i) {
        const QPoint next = at + QPoint(i % 40 < 20 ? 6 : -6, 3 - (i / 40) % 2 * 6);
        const Stopwatch watch;
        canvas.drag(next);
        // Only the stroke's rectangle is drawn again, at once.
        canvas.repaint(canvas.toWidget(maskpaint::strokeBounds(at, next, canvas.brushSize())));
        segment.add(watch);
        at = next;
    }
    canvas.release(at);
    std::printf("brush: %d paint events for 200 segments, canvas on view %d x %d\n", counter.paints,
                canvas.visibleRegion().boundingRect().width(),
                canvas.visibleRegion().boundingRect().height());
    report("2. brush segment (size 20), paint + draw", segment, 4);

    // 3. The proof.
    Samples proof, drive;
    bool passed = false;
    QString summary;
    for (int i = 0; i < 10; ++i) {
        const Stopwatch watch;
        auto result = trackproof::prove(track, dataDir);
        proof.add(watch);
        if (const auto *p = std::get_if<trackproof::Proof>(&result)) {
            passed = p->passed;
            summary = trackproof::summary(*p);
        }
    }
    std::printf("proof: %s. %s\n", passed ? "passed" : "FAILED", qPrintable(summary));
    report("3. proof of the sample", proof, 100);
    // What of it is the drive itself, as kurvlek-drive drives it.
    for (int i = 0; i < 10; ++i) {
        const Stopwatch watch;
        HeadlessStage::Options options;
        options.dataDir = dataDir;
        HeadlessStage stage(options);
        stage.setUpTrack(track, 10);
        stage.setProgram(track.sample);
        stage.run();
        drive.add(watch);
    }
    report("   of which the drive alone", drive, 100);

    // 4. The history's bytes.
    const auto reportBytes = [](const char *what, std::size_t bytes, double targetMb) {
        std::printf("history after %s: %zu bytes  (target at most %g MB: %s)\n", what, bytes,
                    targetMb, bytes <= std::size_t(targetMb * 1024 * 1024) ? "met" : "NOT met");
    };
    {
        TrackData fresh = track;
        fresh.mask = maskpaint::blankMask(track.picture.size());
        TrackEditorWindow editor(fresh, QString(), prompter, dataDir);
        editor.setPicked(picked);
        editor.setTolerance(tolerance);
        editor.draftClick();
        reportBytes("a draft", editor.document().historyBytes(), 4.5);
    }
    {
        TrackEditorWindow editor(track, QString(), prompter, dataDir);
        TrackCanvas &lineCanvas = editor.canvas();
        lineCanvas.setTool(*lineCanvas.tools().find(QStringLiteral("Linje")));
        lineCanvas.setGround(maskpaint::road);
        lineCanvas.press(QPoint(0, 0));
        lineCanvas.release(QPoint(track.picture.width() - 1, track.picture.height() - 1));
        reportBytes("a brush line", editor.document().historyBytes(), 1);
    }
    return 0;
}
