// The teacher's class check: 30 and 300 program files, each with the ten sample solutions,
// checked with all cores and one reading of the pictures; and kurvlek-drive --class on 30 files
// as a teacher starts it, against one kurvlek-drive --file process per file.
//
// Reports files per second and wall time (medians).
// Target: 30 files in at most 1 s of wall time, the program's start included.
//
// And the memory a check's result holds: a class of files of nearly 200 000 lines each, the
// heap in use before and after the check with its result still held. The result is the table's
// rows, not the lists: the figure stays at a few kilobytes a file however long the lists are.
//
// And the memory of the track files: a class folder with 12 track files of 4096 × 4096 pixels,
// three pupils with work on two of them; the most heap the check takes. The check keeps only what
// identifies a track until it drives it, so the figure is that of the few tracks decoded at a time,
// not of the 12.

#include "../tests/support/classfixture.h"
#include "drive/classcheck.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <thread>
#include <vector>

namespace {

const QString dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");

/// A folder of `count` copies of a file with every track's sample solution.
void fill(const QString &folder, int count)
{
    QDir().mkpath(folder);
    const QByteArray bytes = pupilFile(QStringLiteral("Elev"), fullMarks());
    for (int i = 0; i < count; ++i) {
        QFile f(QStringLiteral("%1/elev%2.kvl").arg(folder).arg(i, 3, 10, QLatin1Char('0')));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

/// Seconds for a whole check in the library, pictures read afresh each time.
double checkSeconds(const QString &folder, int rounds, bool &allGoal)
{
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        HeadlessStage::Options o;
        o.dataDir = dataDir;
        ClassCheck check(o);
        if (check.readTracks())
            return -1;
        const auto files = check.checkAll(*ClassCheck::filesIn(folder));
        times.push_back(double(timer.nsecsElapsed()) / 1e9);
        for (const FileCheck &f : files)
            for (const FileCheck::Track &t : f.tracks)
                allGoal = allGoal && t.reachesGoal();
    }
    return median(times);
}

/// Seconds for kurvlek-drive with these arguments, start to end.
double processSeconds(const QStringList &args)
{
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.start(QStringLiteral(KURVLEK_DRIVE), QStringList{QStringLiteral("--data"), dataDir} + args);
    p.waitForFinished(600000);
    return double(timer.nsecsElapsed()) / 1e9;
}

/// Bytes of the heap in use now, the large blocks of their own included.
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
}

/// A folder of `count` files whose track 1 holds a list that crashes on its third line and goes
/// on for nearly the longest file there may be.
void fillLong(const QString &folder, int count)
{
    QDir().mkpath(folder);
    Workspace work;
    QStringList &list = work.lists[1];
    list << QStringLiteral("Kör framåt(100)") << QStringLiteral("Sväng vänster(90)")
         << QStringLiteral("Kör framåt(900)");
    while (list.size() < programfile::maxLines - 100)
        list << QStringLiteral("Pausa(1)");
    const QByteArray bytes = pupilFile(QStringLiteral("Elev"), work);
    for (int i = 0; i < count; ++i) {
        QFile f(QStringLiteral("%1/lang%2.kvl").arg(folder).arg(i, 3, 10, QLatin1Char('0')));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
}

/// The heap a check's result holds, a file on average, and whether every file was read.
qint64 heldPerFile(const QString &folder, int count, bool &read)
{
    HeadlessStage::Options o;
    o.dataDir = dataDir;
    ClassCheck check(o);
    if (check.readTracks())
        return -1;
    const QStringList paths = *ClassCheck::filesIn(folder);
    const qint64 before = heapInUse();
    const std::vector<FileCheck> files = check.checkAll(paths);
    const qint64 after = heapInUse();
    for (const FileCheck &f : files)
        read = read && !f.error && f.tracks[0].lines == programfile::maxLines - 100;
    return (after - before) / count;
}

/// The most heap in use while `work` runs, looked at every two milliseconds.
template <typename Work> qint64 peakHeapDuring(Work work)
{
    std::atomic_bool done = false;
    qint64 peak = heapInUse();
    std::thread watch([&] {
        while (!done) {
            peak = std::max(peak, heapInUse());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    work();
    done = true;
    watch.join();
    return std::max(peak, heapInUse());
}

/// A folder of `count` track files of `side` × `side` pixels, each another track (its start
/// moved), and three pupils with work on the first two.
void fillTrackFiles(const QString &folder, int count, int side)
{
    QDir().mkpath(folder);
    QImage scene(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(scene.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = qRgb((x * 7) & 0xff, (y * 3) & 0xff, ((x ^ y) * 5) & 0xff);
    }
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        scene.save(&buffer, "JPEG", 85);
    }
    TrackData track;
    track.name = QStringLiteral("Stor bana");
    track.pictureJpeg = jpeg;
    track.picture = QImage::fromData(jpeg, "JPEG");
    track.mask = QImage(side, side, QImage::Format_RGB32);
    track.mask.fill(Qt::black);
    {
        QPainter p(&track.mask);
        p.fillRect(8, 8, side - 16, side - 16, Qt::white);
        p.fillRect(side - 400, 8, 392, 392, QColor(0, 255, 0));
    }
    track.startDir = 90;
    QStringList ids;
    QStringList versions;
    for (int i = 0; i < count; ++i) {
        track.start = QPoint(300 + i, side / 2);
        ids << trackfile::idOf(track);
        versions << trackfile::versionOf(track);
        QFile f(QStringLiteral("%1/bana%2.kvbana").arg(folder).arg(i, 2, 10, QLatin1Char('0')));
        if (f.open(QIODevice::WriteOnly))
            f.write(trackfile::write(track));
    }
    Workspace work = fullMarks();
    for (int i = 0; i < 2; ++i)
        work.own.append(
            {ids[i], versions[i], track.name, {1, 0, 1}, {QStringLiteral("Kör framåt(100)")}});
    for (int i = 0; i < 3; ++i) {
        QFile f(QStringLiteral("%1/elev%2.kvl").arg(folder).arg(i));
        if (f.open(QIODevice::WriteOnly))
            f.write(pupilFile(QStringLiteral("Elev"), work));
    }
}

/// The most heap a check of `folder` takes beyond what was in use before, in MiB; whether the
/// work on the track files was driven.
double trackFilesPeakMib(const QString &folder, bool &driven)
{
    HeadlessStage::Options o;
    o.dataDir = dataDir;
    ClassCheck check(o);
    if (check.readTracks())
        return -1;
    const QStringList paths = *ClassCheck::filesIn(folder);
    const qint64 before = heapInUse();
    std::vector<FileCheck> files;
    const qint64 peak = peakHeapDuring([&] { files = check.checkAll(paths); });
    for (const FileCheck &f : files)
        driven = driven && f.own.size() == 2 && f.own[1].track.outcome == RunOutcome::Ended;
    return double(peak - before) / (1024 * 1024);
}

} // namespace

int main()
{
    QTemporaryDir dir;
    // First, while the process's peak is still low.
    {
        const QString big = dir.filePath(QStringLiteral("big"));
        const int trackFiles = 12;
        fillTrackFiles(big, trackFiles, 4096);
        bool driven = true;
        const double mib = trackFilesPeakMib(big, driven);
        std::printf("%-44s %7.1f MiB (%d track files of 4096 x 4096, 3 files)%s\n",
                    "peak memory of a check with track files", mib, trackFiles,
                    driven ? "" : "  THE WORK WAS NOT DRIVEN");
        QDir(big).removeRecursively();
    }
    const QString class30 = dir.filePath(QStringLiteral("30"));
    const QString class300 = dir.filePath(QStringLiteral("300"));
    fill(class30, 30);
    fill(class300, 300);
    std::printf("%d cores\n", QThread::idealThreadCount());

    bool allGoal = true;
    const double s30 = checkSeconds(class30, 5, allGoal);
    const double s300 = checkSeconds(class300, 3, allGoal);
    if (s30 < 0 || s300 < 0) {
        std::printf("the tracks cannot be read from %s\n", qPrintable(dataDir));
        return 1;
    }
    std::printf("%-44s %7.3f s  %7.1f files/s\n", "class check, 30 files", s30, 30 / s30);
    std::printf("%-44s %7.3f s  %7.1f files/s\n", "class check, 300 files", s300, 300 / s300);

    std::vector<double> cli;
    for (int r = 0; r < 5; ++r)
        cli.push_back(processSeconds({QStringLiteral("--class"), class30}));
    const double c30 = median(cli);
    std::printf("%-44s %7.3f s  %7.1f files/s  (target <= 1 s)  %s\n",
                "kurvlek-drive --class, 30 files", c30, 30 / c30, c30 <= 1 ? "ok" : "OVER TARGET");

    double perFile = 0;
    for (const QString &name : QDir(class30).entryList({QStringLiteral("*.kvl")}, QDir::Files))
        perFile += processSeconds({QStringLiteral("--file"), class30 + u'/' + name});
    std::printf("%-44s %7.3f s  %7.1f files/s\n", "one kurvlek-drive --file per file, 30 files",
                perFile, 30 / perFile);

    const int longFiles = 20;
    const QString classLong = dir.filePath(QStringLiteral("long"));
    fillLong(classLong, longFiles);
    bool read = true;
    const qint64 held = heldPerFile(classLong, longFiles, read);
    std::printf("%-44s %7.1f KiB a file (%d files of %d lines)%s\n",
                "heap held by a class check's result", double(held) / 1024, longFiles,
                programfile::maxLines - 100, read ? "" : "  A FILE WAS NOT READ");

    // For scale: what holding one such list read from a file takes.
    {
        const qint64 before = heapInUse();
        QStringList lines;
        for (int i = 0; i < programfile::maxLines - 100; ++i)
            lines << QString::fromUtf8(QByteArrayView("Pausa(1)"));
        std::printf("%-44s %7.1f KiB\n", "one list of as many lines, held",
                    double(heapInUse() - before) / 1024);
    }

    if (!allGoal)
        std::printf("a sample solution did not reach the goal\n");
    return allGoal && c30 <= 1 ? 0 : 1;
}
