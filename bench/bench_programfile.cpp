// What saving and opening a program file costs: writing and reading a file of ten tracks with 60
// instruction lines each, reading one track of 100 000 lines (and of 50 000, to show that the
// time grows in step with the lines), and the owner password's check value and test at the
// chosen cost.
//
// Reports medians in ms.
// Targets: write and read of ten tracks ≤ 5 ms each; 100 000 lines ≤ 2.5 × the time of 50 000;
// one check value and one test ≤ 300 ms each.

#include "core/files/ownercheck.h"
#include "core/files/programfile.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double medianMs(int rounds, const std::function<void()> &work)
{
    std::vector<double> times;
    times.reserve(size_t(rounds));
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

bool report(const char *what, double ms, double limitMs)
{
    const bool ok = ms <= limitMs;
    std::printf("%-46s %9.3f ms  (target <= %g ms)  %s\n", what, ms, limitMs,
                ok ? "ok" : "OVER TARGET");
    return ok;
}

const QStringList commands = {
    QStringLiteral("Kör framåt(580)"), QStringLiteral("Backa(230)"),
    QStringLiteral("Sväng höger(90)"), QStringLiteral("Sväng vänster(45)"),
    QStringLiteral("Pausa(3000)"),     QStringLiteral("Lasta")};

programfile::Content content(int tracks, int linesPerTrack)
{
    programfile::Content c;
    c.owner = QStringLiteral("Åsa Öberg");
    c.password = QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$c2FsdA$aGFzaA");
    c.title = QStringLiteral("Kurvlek - bana 4");
    for (int t = 1; t <= tracks; ++t) {
        c.work.RESARR[size_t(t)].TRIES = 12;
        for (int i = 0; i < linesPerTrack; ++i)
            c.work.lists[size_t(t)].append(commands[i % commands.size()]);
    }
    return c;
}

bool readsBack(const QByteArray &file, const programfile::Content &c)
{
    const auto result = programfile::read(file);
    return std::holds_alternative<programfile::Content>(result) &&
           std::get<programfile::Content>(result) == c;
}

} // namespace

int main()
{
    bool ok = true;

    const programfile::Content tenTracks = content(10, 60);
    QByteArray file;
    const double writeMs = medianMs(201, [&] { file = programfile::write(tenTracks); });
    if (!readsBack(file, tenTracks)) {
        std::printf("ten tracks do not read back\n");
        return 1;
    }
    std::printf("File of ten tracks with 60 lines each: %lld bytes\n", qint64(file.size()));
    ok &= report("write, ten tracks of 60 lines", writeMs, 5);
    ok &= report("read, ten tracks of 60 lines",
                 medianMs(201, [&] { (void)programfile::read(file); }), 5);

    // A track of 100 000 lines is about 2 MB, half the largest file that is read.
    const QByteArray long1 = programfile::write(content(1, 50000));
    const QByteArray long2 = programfile::write(content(1, 100000));
    if (!readsBack(long1, content(1, 50000)) || !readsBack(long2, content(1, 100000))) {
        std::printf("a long track does not read back\n");
        return 1;
    }
    const double read1 = medianMs(7, [&] { (void)programfile::read(long1); });
    const double read2 = medianMs(7, [&] { (void)programfile::read(long2); });
    report("read, one track of 50 000 lines", read1, 500);
    ok &= report("read, one track of 100 000 lines", read2, 1000);
    ok &= read2 <= 2.5 * read1;
    std::printf("%-46s %9.2f  (target <= 2.5)\n", "  ratio 100 000 / 50 000", read2 / read1);

    std::printf("\nOwner password: Argon2id, %llu passes, %llu KiB\n",
                static_cast<unsigned long long>(ownercheck::opsLimit),
                static_cast<unsigned long long>(ownercheck::memLimitBytes / 1024));
    QString stored;
    ok &= report("check value",
                 medianMs(9, [&] { stored = ownercheck::checkValue(QStringLiteral("hemligt")); }),
                 300);
    bool matched = true;
    ok &= report(
        "matches, right password",
        medianMs(9, [&] { matched &= ownercheck::matches(QStringLiteral("hemligt"), stored); }),
        300);
    ok &= report(
        "matches, wrong password",
        medianMs(9, [&] { matched &= !ownercheck::matches(QStringLiteral("hemligT"), stored); }),
        300);
    if (!matched) {
        std::printf("the password test gave a wrong answer\n");
        return 1;
    }

    std::printf("%s\n", ok ? "all within target" : "some figures over target");
    return ok ? 0 : 1;
}
