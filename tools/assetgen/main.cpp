// assetgen: draws every picture of Kurvlek from code and writes them where the program reads
// them.
//
//   assetgen [--track N] DATA_DIR RESOURCES_DIR
//
// DATA_DIR gets the tracks, masks, trucks, gates and stars; RESOURCES_DIR the pictures built into
// the program. With --track only that track's picture and mask are drawn (for quick looks).
// The output depends on nothing but this code: fixed seeds, no clock, no fonts.

#include "bmprle8.h"
#include "core/track/catalogue.h"
#include "gates.h"
#include "icons.h"
#include "stars.h"
#include "trackmask.h"
#include "trackpainter.h"
#include "trackplan.h"
#include "truck.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

namespace {

// Set by fail() and read by main() for the exit code. An error does not stop the run, so one run
// can show several.
bool failed = false;

void report(const QString &text)
{
    std::printf("%s\n", text.toUtf8().constData());
    // Shows each line at once even when the output goes to a pipe, where stdout is normally
    // buffered in blocks.
    std::fflush(stdout);
}

void fail(const QString &text)
{
    std::fprintf(stderr, "assetgen: %s\n", text.toUtf8().constData());
    failed = true;
}

void savePng(const QImage &img, const QString &path)
{
    QImageWriter w(path, "png");
    if (!w.write(img))
        fail(QStringLiteral("%1: %2").arg(path, w.errorString()));
}

void saveJpeg(const QImage &img, const QString &path, int quality)
{
    QImageWriter w(path, "jpeg");
    w.setQuality(quality);
    w.setOptimizedWrite(true);
    // JPEG has no transparency, so the alpha channel is dropped before writing.
    if (!w.write(img.convertToFormat(QImage::Format_RGB32)))
        fail(QStringLiteral("%1: %2").arg(path, w.errorString()));
}

void saveSvg(const QByteArray &svg, const QString &path)
{
    QFile file(path);
    // flush() pushes the buffered bytes out while the result can still be checked; a full disk
    // might otherwise only show when the file is closed, where nobody looks.
    if (!file.open(QIODevice::WriteOnly) || file.write(svg) < 0 || !file.flush())
        fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
}

void writeTrack(int n, const QDir &data)
{
    const TrackInfo &info = catalogue::track(n);
    const TrackPlan plan = planTrack(n);
    // Warnings from the planning count as failures for the exit code, but the mask and picture are
    // still written, so that the problem can be looked at.
    for (const QString &w : plan.warnings)
        fail(QStringLiteral("track %1: %2").arg(n).arg(w));

    const Bits mask = trackmask::build(plan);
    const QString maskPath = data.filePath(info.mask);
    if (!bmprle8::save(maskPath, mask, trackmask::palette()))
        fail(QStringLiteral("%1 cannot be written").arg(maskPath));
    // the mask must come back exactly as it was meant
    const QImage back(maskPath);
    // An unreadable file gives an empty image, so the sizes differ and the loops never ask for a
    // pixel. The comparison is by colour: each mask value is looked up in the palette and must
    // equal what was read back. It stops at the first difference.
    bool same = back.size() == plan.size;
    for (int y = 0; same && y < mask.h; ++y)
        for (int x = 0; same && x < mask.w; ++x)
            same = back.pixel(x, y) == trackmask::palette()[mask.at(x, y)];
    if (!same)
        fail(QStringLiteral("%1 does not read back as written").arg(maskPath));

    saveJpeg(paintTrack(plan), data.filePath(info.picture), 88);
    report(QStringLiteral("track %1: %2 × %3, end %4,%5 heading %6%7")
               .arg(n)
               .arg(plan.size.width())
               .arg(plan.size.height())
               .arg(plan.route.end.px)
               .arg(plan.route.end.py)
               .arg(plan.route.end.heading)
               .arg(plan.log ? QStringLiteral(", loads at %1,%2")
                                   .arg(plan.log->pose.px)
                                   .arg(plan.log->pose.py)
                             : QString()));
}

void writeSprites(const QDir &data, const QDir &resources)
{
    // 24 headings, 15° apart, each in two versions. The heading is part of the file name.
    for (int h = 0; h < 360; h += 15) {
        savePng(truck::picture(h, false), data.filePath(QStringLiteral("Truck %1.png").arg(h)));
        savePng(truck::picture(h, true), data.filePath(QStringLiteral("Truckb %1.png").arg(h)));
    }
    savePng(truck::picture(90, false), resources.filePath(QStringLiteral("Bil.png")));

    for (int k = 0; k < gates::frames; ++k)
        savePng(gates::frame(k), data.filePath(QStringLiteral("gate%1.png").arg(k)));
    savePng(gates::frame(0), resources.filePath(QStringLiteral("Bom.png")));

    // The index is the number of stars, so the order must match what stars::result() is given.
    const char *results[] = {"Nostars.jpg", "Onestar.jpg", "Twostars.jpg", "Threestars.jpg"};
    for (int k = 0; k <= 3; ++k)
        saveJpeg(stars::result(k), data.filePath(QLatin1String(results[k])), 92);
    saveJpeg(stars::result(0), resources.filePath(QStringLiteral("Starpic.jpg")), 92);
    savePng(stars::star(128, true), data.filePath(QStringLiteral("Star.png")));

    savePng(icons::explosion(), resources.filePath(QStringLiteral("Krock.png")));
    savePng(icons::plus(), resources.filePath(QStringLiteral("Add.png")));
    savePng(icons::run(), resources.filePath(QStringLiteral("Run.png")));
    for (int size : {16, 32, 48, 256})
        savePng(icons::application(size),
                resources.filePath(QStringLiteral("icon-%1.png").arg(size)));
    saveSvg(icons::applicationSvg(), resources.filePath(QStringLiteral("se.kurvlek.Kurvlek.svg")));
    for (int size : {16, 32, 48, 256})
        savePng(icons::trackFile(size),
                resources.filePath(QStringLiteral("kvbana-%1.png").arg(size)));
    saveSvg(icons::trackFileSvg(),
            resources.filePath(QStringLiteral("application-x-kurvlek-bana.svg")));
    for (int size : {16, 32, 48, 256})
        savePng(icons::courseFile(size),
                resources.filePath(QStringLiteral("kvkurs-%1.png").arg(size)));
    saveSvg(icons::courseFileSvg(),
            resources.filePath(QStringLiteral("application-x-kurvlek-kurs.svg")));
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QGuiApplication, which chooses its platform plugin when it is built.
    // With "offscreen" the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // 0 stands for all tracks, which are numbered from 1.
    int only = 0;
    if (args.size() >= 2 && args[0] == QLatin1String("--track")) {
        only = args[1].toInt();
        args = args.mid(2);
    }
    // The option has been removed by now, so exactly the two folders must be left: "--track 3 out"
    // leaves one argument and ends in the usage text.
    if (args.size() != 2 || only < 0 || only > catalogue::trackCount) {
        std::fprintf(stderr, "usage: assetgen [--track N] DATA_DIR RESOURCES_DIR\n");
        return 2;
    }
    const QDir data(args[0]), resources(args[1]);
    // mkpath also creates missing parent folders and succeeds if the folder already exists.
    if (!QDir().mkpath(data.path()) || !QDir().mkpath(resources.path())) {
        std::fprintf(stderr, "assetgen: cannot create the output folders\n");
        return 2;
    }
    // A single track leaves the sprites and icons alone, though both folders are still required.
    if (only) {
        writeTrack(only, data);
        return failed ? 1 : 0;
    }
    writeSprites(data, resources);
    for (int n = 1; n <= catalogue::trackCount; ++n)
        writeTrack(n, data);
    // The exit code is 0 when all went well, 1 when something failed along the way, and 2 when the
    // arguments or folders stopped the run before any drawing.
    return failed ? 1 : 0;
}
