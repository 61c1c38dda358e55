// The slowest JPEG the picture readers still accept: 4096 × 4096 pixels, split into as many
// scans as allowed (jpegmarkers::maxScans), made from a real progressive JPEG by repeating its
// heaviest scan as an attacker would. The decoder passes over the whole picture once for each
// scan, so this is the longest a picture that passes every bound keeps a reader busy.
//
//   build/bench/bench_jpegscans [ROUNDS]     (3 rounds)
//
// Reports the median decode in ms of: an ordinary progressive JPEG of the same picture, the
// same at the limit of scans, and a picture of one colour at the limit (little data, the
// passes alone), each as the readers decode it (QImageReader on the bytes); then the walk over
// the markers of the largest one and the refusal of one with 20 000 scans.
// Target: every accepted picture within 2 000 ms.

#include "../tests/support/jpegscans.h"
#include "core/track/jpegmarkers.h"
#include "core/track/picturereader.h"
#include "core/track/trackfile.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QImageReader>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int side = picturereader::maxSide;

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double timed(int rounds, const std::function<bool()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        if (!work())
            return -1;
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

bool decodes(const QByteArray &jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    return reader.read().size() == QSize(side, side);
}

/// A scene with detail everywhere, so that every scan carries data: a noisy gradient.
QImage detailed()
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(35);
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int n = int(random.bounded(64));
            line[x] = qRgb((x / 16 + n) & 255, (y / 16 + n) & 255, (x + y + n) & 255);
        }
    }
    return image;
}

/// `jpeg` with as many scans as allowed, while it stays within a track file's bound.
QByteArray atLimit(const QByteArray &jpeg)
{
    int scans = jpegmarkers::maxScans;
    QByteArray out = withScans(jpeg, scans);
    while (out.size() > trackfile::maxFileBytes && scans > int(scansOf(jpeg).size()))
        out = withScans(jpeg, --scans);
    return out;
}

void report(const char *what, const QByteArray &jpeg, int rounds)
{
    const jpegmarkers::Counts c = jpegmarkers::count(
        std::span(reinterpret_cast<const std::uint8_t *>(jpeg.constData()), jpeg.size()));
    const double ms = timed(rounds, [&] { return decodes(jpeg); });
    std::printf("%-44s %3d scans %4d markers %6.1f MB  %s  %8.1f ms%s\n", what, c.scans, c.markers,
                double(jpeg.size()) / (1024 * 1024),
                jpegmarkers::tooMany(c) ? "refused " : "accepted", ms,
                !jpegmarkers::tooMany(c) && ms > 2000 ? "  OVER 2 000 ms" : "");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // decoding needs no screen
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    std::printf("JPEG of %d × %d, limits %d scans and %d markers; median of %d\n", side, side,
                jpegmarkers::maxScans, jpegmarkers::maxMarkers, rounds);

    const QByteArray ordinary = progressiveJpeg(detailed(), 90);
    report("progressive, quality 90", ordinary, rounds);
    report("the same, heaviest scan repeated", atLimit(ordinary), rounds);
    const QByteArray finest = progressiveJpeg(detailed(), 100);
    report("progressive, quality 100", finest, rounds);
    report("the same, heaviest scan repeated", atLimit(finest), rounds);
    QImage plain(side, side, QImage::Format_RGB32);
    plain.fill(qRgb(90, 140, 60));
    report("one colour, heaviest scan repeated", atLimit(progressiveJpeg(plain, 90)), rounds);

    const QByteArray largest = atLimit(finest);
    const QByteArray attack = withScans(progressiveJpeg(plain, 90), 20000);
    const std::span<const std::uint8_t> bytes(
        reinterpret_cast<const std::uint8_t *>(largest.constData()), largest.size());
    const std::span<const std::uint8_t> attackBytes(
        reinterpret_cast<const std::uint8_t *>(attack.constData()), attack.size());
    std::printf("walk over the markers of the largest accepted (%.1f MB): %.2f ms\n",
                double(largest.size()) / (1024 * 1024),
                timed(rounds, [&] { return !jpegmarkers::tooMany(jpegmarkers::count(bytes)); }));
    std::printf(
        "refusal of 20 000 scans (%.1f KB): %.3f ms\n", double(attack.size()) / 1024,
        timed(rounds, [&] { return jpegmarkers::tooMany(jpegmarkers::count(attackBytes)); }));
    return 0;
}
