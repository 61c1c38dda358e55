// The instruction list editor: the command box, the value fields and the buttons that change
// the list. The changes and what is said about them are the list editor's (app/editing), which
// the track editor's sample shares; here they become steps of the track's history.

#include "app/document/pupildocument.h"
#include "app/editing/listeditor.h"
#include "app/session/runsession.h"
#include "app/widgets/announcer.h"
#include "app/widgets/linecontrols.h"
#include "app/window/unit1.h"

#include <QPushButton>

void TForm1::ComboBox1Change()
{
    listEditor_->controls().commandChanged();
    Checkbutts();
}

ListState TForm1::listState() const
{
    return listEditor_->state();
}

void TForm1::listChanged(const QString &step, const ListState &before)
{
    document_->edited(step, before, listState());
    session_->listChanged();
    announcer->clear(); // what was said about the last run no longer holds
    Checkbutts();
}

void TForm1::Add1Click()
{
    listEditor_->add();
}

void TForm1::SpinEdit1Enter()
{
    listEditor_->valueEntered();
}

void TForm1::Add2Click()
{
    listEditor_->update();
}

void TForm1::Button8Click()
{
    listEditor_->insert();
}

void TForm1::Button1Click()
{
    listEditor_->remove();
}

void TForm1::Button2Click()
{
    listEditor_->move(-1);
}

void TForm1::Button3Click()
{
    listEditor_->move(1);
}

void TForm1::Button4Click()
{
    listEditor_->clear();
}

void TForm1::ListBox1Click()
{
    if (running())
        return; // the runner moves the selection; the editor stays as it is
    if (!listEditor_->showSelected())
        return;
    Checkbutts();
    Add2->setEnabled(true);
}
