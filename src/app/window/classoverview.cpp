// The teacher's class overview: the window only asks for the folder and hands the class view
// what it needs.
#include "app/classview/classview.h"
#include "app/dialogs/prompter.h"
#include "app/window/unit1.h"

void TForm1::classOverviewClick()
{
    const QString folder =
        prompter.folderName(this, QStringLiteral("Välj klassens mapp"), OpenDialog1.initialDir);
    if (folder.isEmpty())
        return;
    if (!classView) {
        HeadlessStage::Options options;
        options.dataDir = state.BDIR;
        classView = new ClassView(prompter, options, this);
        classView->setAttribute(Qt::WA_DeleteOnClose);
    }
    classView->check(folder);
    classView->show();
    classView->raise();
    classView->activateWindow();
}
