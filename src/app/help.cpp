// The help menu and the speed setting: the about box, the help file and the speed dialog.

#include "app/prompter.h"
#include "app/unit1.h"
#include "app/unit3.h"
#include "app/unit4.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

void TForm1::MenuItem17Click()
{
    if (Form3)
        prompter.exec(*Form3);
}

void TForm1::MenuItem22Click()
{
    // The help file is looked for in the working folder of this moment; when it is missing
    // nothing happens and nothing is said, as with a help file the desktop cannot open.
    const QString help = QDir::current().absoluteFilePath(QStringLiteral("Kurvlek.html"));
    if (!QFileInfo::exists(help))
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(help));
}

void TForm1::MenuItem24Click()
{
    if (Form4)
        prompter.exec(*Form4);
}
