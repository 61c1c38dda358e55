// The class report on paper: kurvlek-drive --class FOLDER --pdf on 30 program files with the ten
// sample solutions each (301 pages: the table and a page for every list), as a teacher starts
// it, the program's start included; and the same report in the library, in its two parts (the
// drives on all cores, then the pages).
//
// Reports wall time (median of three) and pages per second.
// Target: at most 10 s for the 30 files.

#include "../tests/support/classfixture.h"
#include "drive/classcheck.h"
#include "paper/classreport.h"
#include "paper/paperpainter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int pagesOf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("klass"));
    QDir().mkpath(folder);
    const QByteArray bytes = pupilFile(QStringLiteral("Elev"), fullMarks());
    for (int i = 0; i < 30; ++i) {
        QFile f(QStringLiteral("%1/elev%2.kvl").arg(folder).arg(i, 2, 10, QLatin1Char('0')));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    const QString pdf = dir.filePath(QStringLiteral("klass.pdf"));

    std::vector<double> drive;
    for (int r = 0; r < 3; ++r) {
        QElapsedTimer timer;
        timer.start();
        QProcess p;
        p.start(QStringLiteral(KURVLEK_DRIVE),
                {QStringLiteral("--data"), dataDir, QStringLiteral("--class"), folder,
                 QStringLiteral("--pdf"), pdf});
        p.waitForFinished(600000);
        drive.push_back(double(timer.nsecsElapsed()) / 1e9);
        if (p.exitCode() != 0) {
            std::printf("kurvlek-drive failed: %s\n", p.readAllStandardError().constData());
            return 1;
        }
    }
    const int pages = pagesOf(pdf);
    const double seconds = median(drive);

    // The library alone: the drives, then the pages.
    std::vector<double> whole;
    for (int r = 0; r < 3; ++r) {
        QElapsedTimer timer;
        timer.start();
        QPdfWriter writer(dir.filePath(QStringLiteral("bibliotek.pdf")));
        PaperPainter::setUp(writer, QStringLiteral("Klassöversikt"));
        HeadlessStage::Options o;
        o.dataDir = dataDir;
        classreport::write(writer, folder, *ClassCheck::filesIn(folder), o);
        whole.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    QFileInfo size(pdf);

    std::printf("Class report on paper, 30 files with ten sample solutions each\n");
    std::printf("  kurvlek-drive --class --pdf: %.2f s wall, %d pages, %.0f pages/s, %.1f MB\n",
                seconds, pages, pages / seconds, double(size.size()) / 1e6);
    std::printf("  in the library (no start):   %.2f s wall, %.0f pages/s\n", median(whole),
                pages / median(whole));
    std::printf("  target: at most 10 s  ->  %s\n", seconds <= 10 ? "met" : "MISSED");
    return pages == 301 && seconds <= 10 ? 0 : 1;
}
