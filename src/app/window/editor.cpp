// The instruction list editor: the command box, the value fields and the buttons that change
// the list. Lines are built and read by the rules of program/instruction.

#include "app/dialogs/prompter.h"
#include "app/document/pupildocument.h"
#include "app/session/runsession.h"
#include "app/widgets/announcer.h"
#include "app/widgets/linecontrols.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/widgets/valuefield.h"
#include "app/window/unit1.h"
#include "core/program/instruction.h"

#include <QComboBox>
#include <QPushButton>

namespace {

/// The line's controls of the instruction panel, whose rules the track editor's sample shares.
LineControls controlsOf(const TForm1 &form)
{
    return {form.ComboBox1, form.ComboBox2, form.SpinEdit1};
}

} // namespace

void TForm1::ComboBox1Change()
{
    controlsOf(*this).commandChanged();
    Checkbutts();
}

std::optional<QString> TForm1::editorLine() const
{
    return controlsOf(*this).line();
}

bool TForm1::valueRefused()
{
    if (!controlsOf(*this).valueRefused())
        return false;
    prompter_.message(this, SpinEdit1->notice(), Prompter::Icon::Warning);
    return true;
}

void TForm1::resetEditor()
{
    controlsOf(*this).reset();
}

ListState TForm1::listState() const
{
    return {lines::all(ListBox1), selectedLine()};
}

void TForm1::listChanged(const QString &step, const ListState &before)
{
    document_->edited(step, before, listState());
    session_->listChanged();
    announcer->clear(); // what was said about the last run no longer holds
    Checkbutts();
}

std::optional<QString> TForm1::checkedEditorLine()
{
    if (valueRefused())
        return std::nullopt;
    return editorLine();
}

void TForm1::Add1Click()
{
    const std::optional<QString> line = checkedEditorLine();
    if (!line)
        return;
    const ListState before = listState();
    ListBox1->addItem(*line);
    resetEditor();
    listChanged(QStringLiteral("Lägg till"), before);
}

void TForm1::SpinEdit1Enter()
{
    // Answered even without a command: Enter on the text was meant to give it as the value.
    if (!SpinEdit1->hasValidText()) {
        prompter_.message(this, SpinEdit1->notice(), Prompter::Icon::Warning);
        return;
    }
    if (Add1->isEnabled())
        Add1Click();
}

void TForm1::ComboBox2Enter()
{
    if (Add1->isEnabled()) {
        Add1Click();
        return;
    }
    // Enter on "Välj värde": the angle is what is missing.
    if (ComboBox2->currentIndex() <= 0)
        prompter_.message(this, QStringLiteral("Välj hur många grader lastbilen ska svänga."),
                          Prompter::Icon::Information);
}

void TForm1::editSelectedLine(bool replace)
{
    const int I = selectedLine();
    if (I < 0)
        return;
    const std::optional<QString> line = checkedEditorLine();
    if (!line)
        return;
    const ListState before = listState();
    if (replace)
        delete ListBox1->takeItem(I);
    ListBox1->insertItem(I, *line);
    resetEditor();
    selectLine(-1);
    listChanged(replace ? QStringLiteral("Uppdatera") : QStringLiteral("Infoga"), before);
}

void TForm1::Add2Click()
{
    editSelectedLine(true);
}

void TForm1::Button8Click()
{
    editSelectedLine(false);
}

void TForm1::Button1Click()
{
    const int I = selectedLine();
    if (I < 0)
        return;
    const ListState before = listState();
    delete ListBox1->takeItem(I);
    selectLine(-1);
    listChanged(QStringLiteral("Radera instruktion"), before);
}

void TForm1::moveSelectedLine(int by)
{
    const int OLI = selectedLine();
    const int to = OLI + by;
    if (OLI < 0 || to < 0 || to >= ListBox1->count())
        return;
    const ListState before = listState();
    const QString SLASK = ListBox1->item(OLI)->text();
    delete ListBox1->takeItem(OLI);
    ListBox1->insertItem(to, SLASK);
    selectLine(to);
    listChanged(by < 0 ? QStringLiteral("Flytta uppåt") : QStringLiteral("Flytta nedåt"), before);
}

void TForm1::Button2Click()
{
    moveSelectedLine(-1);
}

void TForm1::Button3Click()
{
    moveSelectedLine(1);
}

void TForm1::Button4Click()
{
    const ListState before = listState();
    ListBox1->clear();
    selectLine(-1);
    listChanged(QStringLiteral("Töm listan"), before);
}

void TForm1::ListBox1Click()
{
    if (running())
        return; // the runner moves the selection; the editor stays as it is
    const int index = selectedLine();
    if (index < 0)
        return;
    if (const auto unreadable = controlsOf(*this).show(ListBox1->item(index)->text())) {
        // The line stays selected and the editor as it was; only the user is told.
        prompter_.message(this, *unreadable, Prompter::Icon::Warning);
        return;
    }
    Checkbutts();
    Add2->setEnabled(true);
}
