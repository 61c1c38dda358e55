// The teacher's class overview: the window only asks for the folder and hands the class view
// what it needs.
#include "app/classview/classview.h"
#include "app/dialogs/prompter.h"
#include "app/window/unit1.h"

void TForm1::classOverviewClick()
{
    const QString folder =
        prompter_.folderName(this, QStringLiteral("Välj klassens mapp"), OpenDialog1.initialDir);
    if (folder.isEmpty())
        return;
    if (!classView_) {
        HeadlessStage::Options options;
        options.dataDir = state_.BDIR;
        classView_ = new ClassView(prompter_, options, this);
        classView_->setAttribute(Qt::WA_DeleteOnClose);
    }
    classView_->check(folder);
    classView_->show();
    classView_->raise();
    classView_->activateWindow();
}

ClassView *TForm1::classOverview() const
{
    return classView_;
}
