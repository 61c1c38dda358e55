// Opening a track in the window: built-in track 10 chosen from "Välj övning" against the same
// track as a track file (2060 × 2063 pixels, its own JPEG and the mask as PNG) opened as
// "Öppna bana…" opens it. Each is timed until the window has painted the track; before each
// measured choice track 1 is chosen, so that every choice really opens a track.
//
//   build/bench/bench_trackopen [ROUNDS]     (offscreen when no display is set; 15 rounds)
//
// Reports medians in ms and the ratio. Target: the track file opened again at most 1.2 × the
// built-in track. The same file opened after another one is shown as well: then "Egna banor"
// changes and is written to the settings file. Then the track file's own phases outside the
// window: reading the file, trackfile::read (the archive, the JSON, the picture and the mask
// decoded) and trackfile::versionOf, the two pictures decoded alone, and builtintrack::read.

#include "app/dialogs/unit2.h"
#include "app/dialogs/unit3.h"
#include "app/dialogs/unit4.h"
#include "app/tracks/owntracks.h"
#include "app/window/unit1.h"
#include "core/engine/virtualclock.h"
#include "core/files/regularfile.h"
#include "core/track/builtintrack.h"
#include "core/track/trackfile.h"
#include "scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

/// The median of `rounds` runs of `work`, each after `before` (not timed).
double timed(int rounds, const std::function<void()> &before, const std::function<bool()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        before();
        QElapsedTimer t;
        t.start();
        if (!work())
            return -1;
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 15;
    if (argc > 2 || rounds < 1) {
        std::fprintf(stderr, "usage: bench_trackopen [ROUNDS]\n");
        return 2;
    }
    // The list of track files opened goes to a folder of the bench's own, not the user's.
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                       dir.filePath(QStringLiteral("system")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       dir.filePath(QStringLiteral("user")));

    const QString dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");
    auto built = builtintrack::read(10, dataDir);
    if (const QString *problem = std::get_if<QString>(&built)) {
        std::fprintf(stderr, "track 10: %s\n", problem->toUtf8().constData());
        return 2;
    }
    const TrackData &track10 = std::get<TrackData>(built);
    const QString path = dir.filePath(QStringLiteral("bana10.kvbana"));
    const QByteArray fileBytes = trackfile::write(track10);
    if (QFile f(path); !f.open(QIODevice::WriteOnly) || f.write(fileBytes) != fileBytes.size()) {
        std::fprintf(stderr, "%s cannot be written\n", path.toUtf8().constData());
        return 2;
    }

    VirtualClock clock;
    ScriptedPrompter prompter;
    TForm1 form(clock, prompter);
    form.setDialogs(new TForm2(&form), new TForm3(&form), new TForm4(&form));
    form.state().BDIR = dataDir;
    form.show();
    for (int i = 0; i < 50; ++i)
        QApplication::processEvents();

    const auto chooseTrack1 = [&] {
        form.MenuItem4Click(form.trackItem(1));
        QApplication::processEvents();
    };
    const auto builtIn = [&] {
        const bool chosen = form.MenuItem4Click(form.trackItem(10));
        form.repaint();
        QApplication::processEvents();
        return chosen;
    };
    const auto ownFile = [&](const QString &file) {
        return [&form, file] {
            const bool opened = form.ownTracks().open(file);
            form.repaint();
            QApplication::processEvents();
            return opened;
        };
    };
    // A second copy, opened in turn with the first, so that the first is not the last file
    // opened: "Egna banor" changes and is written to the settings file.
    const QString other = dir.filePath(QStringLiteral("bana10-kopia.kvbana"));
    if (!QFile::copy(path, other)) {
        std::fprintf(stderr, "%s cannot be written\n", other.toUtf8().constData());
        return 2;
    }
    // Once each first: the truck pictures, the barrier frames and the allocator's first growth.
    chooseTrack1();
    if (!builtIn() || !ownFile(path)() || !ownFile(other)()) {
        std::fprintf(stderr, "track 10 did not open (%s)\n",
                     prompter.messages().join(QLatin1Char(' ')).toUtf8().constData());
        return 2;
    }

    std::printf("track 10: %d x %d pixels; the track file %.2f MB; window %dx%d, track area "
                "%dx%d; %d rounds\n",
                track10.picture.width(), track10.picture.height(),
                double(fileBytes.size()) / (1024.0 * 1024.0), form.width(), form.height(),
                form.trackArea().width(), form.trackArea().height(), rounds);
    // All in turn, so that a machine busy with other work slows each alike.
    std::vector<double> builtInTimes, fileTimes, movedTimes;
    for (int i = 0; i < rounds; ++i) {
        const double moved = timed(1, chooseTrack1, ownFile(path));
        const double b = timed(1, chooseTrack1, builtIn);
        const double f = timed(1, chooseTrack1, ownFile(path));
        if (b < 0 || f < 0 || moved < 0 || timed(1, chooseTrack1, ownFile(other)) < 0) {
            std::fprintf(stderr, "a choice did not open\n");
            return 2;
        }
        builtInTimes.push_back(b);
        fileTimes.push_back(f);
        movedTimes.push_back(moved);
    }
    const double builtInMs = median(builtInTimes);
    const double fileMs = median(fileTimes);
    const double movedMs = median(movedTimes);
    const double ratio = fileMs / builtInMs;
    std::printf("built-in track 10 chosen                          median %8.1f ms\n", builtInMs);
    std::printf("track file of track 10 opened (again)             median %8.1f ms\n", fileMs);
    std::printf("the same, another track file opened last before   median %8.1f ms  (%.2f x)\n",
                movedMs, movedMs / builtInMs);
    std::printf("track file / built-in: %.2f (target <= 1.20) %s\n", ratio,
                ratio <= 1.2 ? "ok" : "OVER TARGET");

    // The track file's phases outside the window.
    QByteArray readBytes;
    std::variant<TrackData, QString> read;
    const auto nothing = [] {};
    const double fileRead = timed(rounds, nothing, [&] {
        auto contents = regularfile::read(path, trackfile::maxFileBytes);
        if (!std::holds_alternative<regularfile::Contents>(contents))
            return false;
        readBytes = std::get<regularfile::Contents>(contents).bytes;
        return true;
    });
    const double unpacked = timed(rounds, nothing, [&] {
        read = trackfile::read(readBytes);
        return std::holds_alternative<TrackData>(read);
    });
    if (fileRead < 0 || unpacked < 0) {
        std::fprintf(stderr, "the track file did not read back\n");
        return 2;
    }
    QString identity;
    const double hashed = timed(rounds, nothing, [&] {
        identity = trackfile::versionOf(std::get<TrackData>(read));
        return !identity.isEmpty();
    });
    // The pictures decoded alone, as trackfile::read decodes them, and the built-in track read.
    QByteArray maskPng;
    {
        QBuffer buffer(&maskPng);
        buffer.open(QIODevice::WriteOnly);
        track10.mask.save(&buffer, "PNG");
    }
    const double jpeg = timed(
        rounds, nothing, [&] { return !QImage::fromData(track10.pictureJpeg, "JPEG").isNull(); });
    const double png =
        timed(rounds, nothing, [&] { return !QImage::fromData(maskPng, "PNG").isNull(); });
    const double builtInRead = timed(rounds, nothing, [&] {
        return std::holds_alternative<TrackData>(builtintrack::read(10, dataDir));
    });
    std::printf("  the track file: file read %.1f ms, trackfile::read %.1f ms, identity %.1f "
                "ms\n  decoded alone: the JPEG picture %.1f ms, the PNG mask %.1f ms (trackfile::read "
                "decodes them at the same time)\n",
                fileRead, unpacked, hashed, jpeg, png);
    std::printf("  the built-in track: builtintrack::read %.1f ms\n", builtInRead);
    return ratio <= 1.2 ? 0 : 1;
}
