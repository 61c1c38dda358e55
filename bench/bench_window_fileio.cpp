// Opening a program file in the window with a very long list: one track of 50 000 and of 100 000
// lines against a file with empty lists (which costs the owner check and the track choice). The
// difference is reading the lines, filling the store and the instruction list, and painting it.
//
//   build/bench/bench_window_fileio            (offscreen when no display is set)
//
// Reports medians in ms. Target: 100 000 lines ≤ 1000 ms more than empty lists. The ratio to
// 50 000 is shown as well; on a loaded machine fresh memory for the items costs more than the
// items themselves, so it is no target.

#include "app/dialogs/unit2.h"
#include "app/dialogs/unit3.h"
#include "app/dialogs/unit4.h"
#include "app/widgets/linelistbox.h"
#include "app/window/unit1.h"
#include "core/engine/virtualclock.h"
#include "core/files/ownercheck.h"
#include "core/files/programfile.h"
#include "scriptedprompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString writeFile(const QTemporaryDir &dir, int lines)
{
    programfile::Content c;
    c.owner = QStringLiteral("Anna");
    c.password = ownercheck::checkValue(QStringLiteral("hemligt"));
    c.title = QStringLiteral("Kurvlek - bana 1");
    c.work.lists[1] = QStringList(lines, QStringLiteral("Kör framåt(580)"));
    const QString path = dir.filePath(QStringLiteral("%1.kvl").arg(lines));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(programfile::write(c)) < 0)
        return {};
    return path;
}

/// One open in a fresh window, shown, until the list is painted; -1 when it did not open.
double openMs(const QString &path, int lines)
{
    VirtualClock clock;
    ScriptedPrompter prompter;
    TForm1 form(clock, prompter);
    form.setDialogs(new TForm2(&form), new TForm3(&form), new TForm4(&form));
    form.state().BDIR = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");
    form.show();
    QApplication::processEvents();

    prompter.fileAnswers << path;
    prompter.dialogAnswers << [](QDialog &dialog) {
        auto &d = static_cast<TForm2 &>(dialog);
        d.Edit1->setText(QStringLiteral("Anna"));
        d.Edit2->setText(QStringLiteral("hemligt"));
        d.Button1Click();
        return d.result() == QDialog::Accepted;
    };
    QElapsedTimer timer;
    timer.start();
    form.MenuItem21Click();
    form.ListBox1->repaint();
    QApplication::processEvents();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return form.ListBox1->count() == lines ? ms : -1;
}

double median(const QString &path, int lines)
{
    std::vector<double> times;
    for (int i = 0; i < 7; ++i)
        times.push_back(openMs(path, lines));
    std::sort(times.begin(), times.end());
    return times.front() < 0 ? -1 : times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    openMs(writeFile(dir, 100000), 100000); // the allocator's first growth is not the lines'
    const double empty = median(writeFile(dir, 0), 0);
    const double half = median(writeFile(dir, 50000), 50000);
    const double full = median(writeFile(dir, 100000), 100000);
    if (empty < 0 || half < 0 || full < 0) {
        std::fprintf(stderr, "a file did not open\n");
        return 2;
    }
    std::printf("open, empty lists                  %8.1f ms\n", empty);
    std::printf("open, 50 000 lines in one track     %8.1f ms  (+%.1f)\n", half, half - empty);
    std::printf("open, 100 000 lines in one track    %8.1f ms  (+%.1f)\n", full, full - empty);
    const bool fast = full - empty <= 1000;
    std::printf("100 000 lines: +%.1f ms (target <= 1000 ms) %s; %.2f x the extra of 50 000\n",
                full - empty, fast ? "ok" : "OVER TARGET",
                (full - empty) / std::max(half - empty, 1.0));
    return fast ? 0 : 1;
}
