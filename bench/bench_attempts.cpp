// What a pupil's kept attempts cost: opening and saving a program file of ten tracks with 200
// attempts of 60 lines each against the same file without them, the class check of 30 such
// files against 30 without, and driving one attempt again on track 10 (the longest run), as
// its run is shown.
//
// Reports medians in ms (the class check in s).
// Targets: open and save ≤ 50 ms more each with attempts; the class check ≤ 1.5 × the time
// without; one attempt's drive ≤ 100 ms.

#include "core/attempts/attemptlog.h"
#include "core/files/programfile.h"
#include "core/program/solutions.h"
#include "drive/classcheck.h"
#include "drive/driveresult.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Two contents that differ only in their attempts are built, saved and opened again, and the cost
// of the attempts is read from the difference or ratio of the two timings. The saves must come
// first, since the openings read the files they leave. The class check then runs over two folders
// filled from the same contents, and last one solution is driven alone. A step that fails ends the
// program with 1 at once, while a missed target is only remembered until every figure is printed.
const QString dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");

// Sorting and taking the middle keeps one slow round from moving the figure: of 51 rounds it is
// the element at index 25. `rounds` must be at least 1, as an empty list has no middle.
double medianMs(int rounds, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

bool report(const char *what, double value, const char *unit, double limit)
{
    const bool ok = value <= limit;
    std::printf("%-58s %9.3f %s  (target <= %g %s)  %s\n", what, value, unit, limit, unit,
                ok ? "ok" : "OVER TARGET");
    return ok;
}

/// 200 attempts on a list grown to `lines` lines from `start`, each changing a line or two of
/// the one before.
TrackAttempts way(const QStringList &start, int lines, quint32 seed)
{
    // A fixed seed gives the same attempts in every run, so the file size and the timings can be
    // compared between runs.
    QRandomGenerator random(seed);
    QStringList list = start;
    // A start list that already has `lines` lines or more is left at its own length.
    while (list.size() < lines)
        list << QStringLiteral("Pausa(%1)").arg(random.bounded(10, 90));
    TrackAttempts t;
    QDateTime when(QDate(2026, 2, 3), QTime(10, 0));
    for (int k = 0; k < TrackAttempts::kept; ++k) {
        // `bounded(2)` is 0 or 1, so the loop runs once or twice; both changes may fall on the
        // same line.
        for (int changes = 1 + int(random.bounded(2)); changes > 0; --changes)
            list[random.bounded(list.size())] =
                QStringLiteral("Sväng höger(%1)").arg(random.bounded(1, 360));
        // `when` only moves forward, by 20 to 299 seconds, so the attempts are added in order of
        // time.
        when = when.addSecs(random.bounded(20, 300));
        attemptlog::add(t,
                        Attempt{when, list, 1, QStringLiteral("crash"), 7, QStringLiteral("wall")});
    }
    return t;
}

programfile::Content content(bool attempts)
{
    programfile::Content c;
    c.owner = QStringLiteral("Elev");
    c.password = QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$c2FsdA$aGFzaA");
    c.title = QStringLiteral("Kurvlek - bana 1");
    // Tracks count from 1, and the number is used directly as the index.
    for (int n = 1; n <= Workspace::trackCount; ++n) {
        c.work.lists[size_t(n)] = solutions::forTrack(n);
        c.work.RESARR[size_t(n)] = {12, 4, 3};
        // The track number is the seed, so each track gets its own sequence of changes.
        if (attempts)
            c.work.attempts[size_t(n)] = way(solutions::forTrack(n), 60, quint32(n));
    }
    return c;
}

bool save(const QString &path, const programfile::Content &c)
{
    QSaveFile f(path);
    // The chain stops at the first failure. Without `commit()` QSaveFile leaves no new file at
    // `path`, so the cost of putting the file in place belongs to the measured time.
    return f.open(QIODevice::WriteOnly) && f.write(programfile::write(c)) >= 0 && f.commit();
}

bool open(const QString &path, const programfile::Content &c)
{
    const auto bytes = programfile::readFile(path);
    if (!std::holds_alternative<QByteArray>(bytes))
        return false;
    const auto read = programfile::read(std::get<QByteArray>(bytes));
    // Comparing the lists is part of the timed work, but both files hold the same lists, so it
    // largely cancels out in the difference.
    return std::holds_alternative<programfile::Content>(read) &&
           std::get<programfile::Content>(read).work.lists == c.work.lists;
}

double checkSeconds(const QString &folder)
{
    std::vector<double> times;
    for (int r = 0; r < 3; ++r) {
        QElapsedTimer timer;
        timer.start();
        HeadlessStage::Options o;
        o.dataDir = dataDir;
        // A new check each round makes the reading of the tracks part of every time.
        ClassCheck check(o);
        // A true value here means that the tracks could not be read; -1 cannot be mistaken for a
        // time.
        if (check.readTracks())
            return -1;
        check.checkAll(*ClassCheck::filesIn(folder));
        times.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    std::sort(times.begin(), times.end());
    // The middle of the three sorted rounds.
    return times[1];
}

} // namespace

int main()
{
    bool ok = true;
    QTemporaryDir dir;
    const programfile::Content without = content(false);
    const programfile::Content with = content(true);
    const QString plainPath = dir.filePath(QStringLiteral("utan.kvl"));
    const QString triedPath = dir.filePath(QStringLiteral("med.kvl"));
    bool fine = true;
    // `save` stands before `&& fine` so that it runs in every round; the other way round, one
    // failure would skip the rest and time empty rounds.
    const double savePlain = medianMs(51, [&] { fine = save(plainPath, without) && fine; });
    const double saveTried = medianMs(51, [&] { fine = save(triedPath, with) && fine; });
    const double openPlain = medianMs(51, [&] { fine = open(plainPath, without) && fine; });
    const double openTried = medianMs(51, [&] { fine = open(triedPath, with) && fine; });
    if (!fine) {
        std::printf("the files do not save or open\n");
        return 1;
    }
    std::printf("file of 10 tracks × 200 attempts × 60 lines: %lld bytes (without: %lld)\n",
                QFile(triedPath).size(), QFile(plainPath).size());
    std::printf("%-58s %9.3f ms\n", "save without attempts", savePlain);
    std::printf("%-58s %9.3f ms\n", "open without attempts", openPlain);
    // `report` comes first for the same reason: its line is printed even when an earlier target
    // was missed.
    ok = report("save with attempts, more than without", saveTried - savePlain, "ms", 50) && ok;
    ok = report("open with attempts, more than without", openTried - openPlain, "ms", 50) && ok;

    // The class check: 30 files each way.
    const QString plainClass = dir.filePath(QStringLiteral("utan"));
    const QString triedClass = dir.filePath(QStringLiteral("med"));
    // The first pair spells out its type so that the second can be a plain braced list. Pointers
    // spare copying the contents.
    for (const auto &[folder, c] : {std::pair{plainClass, &without}, {triedClass, &with}}) {
        QDir().mkpath(folder);
        // Written once per folder: the 30 files are byte for byte the same, named elev00.kvl to
        // elev29.kvl.
        const QByteArray bytes = programfile::write(*c);
        for (int i = 0; i < 30; ++i) {
            QFile f(QStringLiteral("%1/elev%2.kvl").arg(folder).arg(i, 2, 10, QLatin1Char('0')));
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                return 1;
        }
    }
    const double checkPlain = checkSeconds(plainClass);
    const double checkTried = checkSeconds(triedClass);
    // Must come before the ratio below, which would make no sense with a -1 in it.
    if (checkPlain < 0 || checkTried < 0) {
        std::printf("the tracks cannot be read from %s\n", qPrintable(dataDir));
        return 1;
    }
    std::printf("%-58s %9.3f s\n", "class check of 30 files without attempts", checkPlain);
    std::printf("%-58s %9.3f s\n", "class check of 30 files with attempts", checkTried);
    // A ratio, not a difference: 1.2 s against 1.0 s gives 1.2, within the limit of 1.5.
    ok = report("class check with attempts / without", checkTried / checkPlain, "×", 1.5) && ok;

    // One attempt driven again on track 10, its whole record kept, as its run is shown.
    HeadlessStage::Options o;
    o.dataDir = dataDir;
    o.record = true;
    o.pictures = std::make_shared<PictureCache>();
    const Attempt attempt{QDateTime(), solutions::forTrack(10), 1, QStringLiteral("goal"), 0, {}};
    headlessDrive(10, attempt.list, o); // the pictures read once, as the window has them
    // Starts as something other than `Goal`, so if no round yields a `DriveResult` the test below
    // still fails.
    RunOutcome outcome = RunOutcome::Ended;
    const double driveMs = medianMs(21, [&] {
        const auto r = headlessDrive(10, attempt.list, o);
        if (const auto *d = std::get_if<DriveResult>(&r))
            outcome = d->outcome;
    });
    if (outcome != RunOutcome::Goal) {
        std::printf("the attempt on track 10 does not reach the goal\n");
        return 1;
    }
    ok = report("one attempt driven again on track 10", driveMs, "ms", 100) && ok;
    return ok ? 0 : 1;
}
