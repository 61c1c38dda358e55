// The help menu and the speed setting: the about box, the help page and the speed dialog.

#include "app/dialogs/helpwindow.h"
#include "app/dialogs/prompter.h"
#include "app/dialogs/unit3.h"
#include "app/dialogs/unit4.h"
#include "app/window/unit1.h"

#include <QCoreApplication>
#include <QDir>

void TForm1::MenuItem17Click()
{
    if (Form3)
        prompter_.exec(*Form3);
}

void TForm1::MenuItem22Click()
{
    // The page is shown in a window of our own rather than handed to the desktop: the desktop
    // reports success as soon as it has started its opener, even when no browser will show
    // anything, so only our own window makes sure that F1 always shows help.
    const QString exe = QCoreApplication::applicationDirPath();
    QString sourceDocs;
#ifdef KURVLEK_BUILD_DIR
    if (QDir(exe) == QDir(QStringLiteral(KURVLEK_BUILD_DIR)))
        sourceDocs = QStringLiteral(KURVLEK_SOURCE_DIR "/docs");
#endif
    const QStringList places = help::places(QDir::currentPath(), exe, sourceDocs);
    if (!helpWindow_)
        helpWindow_ = new HelpWindow(this);
    const QString page = help::find(places);
    if (page.isEmpty())
        helpWindow_->showMissing(places);
    else
        helpWindow_->showPage(page);
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void TForm1::MenuItem24Click()
{
    if (Form4)
        prompter_.exec(*Form4);
}
