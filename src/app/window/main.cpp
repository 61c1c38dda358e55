#include "app/dialogs/prompter.h"
#include "app/dialogs/unit2.h"
#include "app/dialogs/unit3.h"
#include "app/dialogs/unit4.h"
#include "app/window/commandline.h"
#include "app/window/swedish.h"
#include "app/window/uifont.h"
#include "app/window/unit1.h"
#include "core/cli/parsertexts.h"
#include "core/engine/realclock.h"

#include <QApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    // A limit on the size of written files (ulimit -f) would end the program at the first write
    // past it, with the pupil's unsaved work. Ignored, the write fails instead, and the save
    // says "Kunde inte spara filen" with the window still there.
    std::signal(SIGXFSZ, SIG_IGN);

    if (const auto answered = commandline::answerWithoutWindow(argc, argv))
        return *answered;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kurvlek"));
    QApplication::setApplicationVersion(commandline::version());
    // The desktop entry's name, so the desktop matches the window to the entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("se.kurvlek.Kurvlek"));
    // Qt's own texts (standard buttons, file dialogs, text menus, dates) in Swedish as well.
    installSwedish(app);
    ParserTexts parserTexts;
    QApplication::installTranslator(&parserTexts);
    const commandline::Start start = commandline::read(QApplication::arguments());
    if (!start.error.isEmpty()) {
        std::fprintf(stderr, "kurvlek: %s\nSe \"kurvlek --help\".\n",
                     start.error.toLocal8Bit().constData());
        return 1;
    }
    uifont::apply();

    RealClock clock;
    QtPrompter prompter;
    prompter.suspendWhileOpen(clock);

    // Form1 first (its FormCreate runs without the dialogs), then Form2, Form3, Form4.
    TForm1 form1(clock, prompter);
    auto *form2 = new TForm2(&form1);
    auto *form3 = new TForm3(&form1);
    auto *form4 = new TForm4(&form1);
    form1.setDialogs(form2, form3, form4);
    QApplication::setWindowIcon(form1.windowIcon());

    form1.show();
    // A file from the command line (the desktop opens a pupil's file this way) is opened as
    // "Öppna" opens it, over the window on view.
    if (!start.file.isEmpty())
        form1.openAtStart(start.file);
    return QApplication::exec();
}
