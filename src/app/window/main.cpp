#include "app/dialogs/prompter.h"
#include "app/dialogs/unit2.h"
#include "app/dialogs/unit3.h"
#include "app/dialogs/unit4.h"
#include "app/window/swedish.h"
#include "app/window/uifont.h"
#include "app/window/unit1.h"
#include "core/engine/realclock.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kurvlek"));
    // The desktop entry's name, so the desktop matches the window to the entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("se.kurvlek.Kurvlek"));
    // Qt's own texts (standard buttons, file dialogs, text menus, dates) in Swedish as well.
    installSwedish(app);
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
    return QApplication::exec();
}
