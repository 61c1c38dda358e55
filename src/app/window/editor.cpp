// The instruction list editor: the command box, the value fields and the buttons that change
// the list. Lines are built and read by the rules of program/instruction.

#include "app/dialogs/prompter.h"
#include "app/document/pupildocument.h"
#include "app/session/runsession.h"
#include "app/widgets/announcer.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/widgets/valuefield.h"
#include "app/window/unit1.h"
#include "core/program/instruction.h"

#include <QComboBox>
#include <QPushButton>

void TForm1::ComboBox1Change()
{
    switch (static_cast<Command>(ComboBox1->currentIndex())) {
    case Command::Forward:
    case Command::Backward:
    case Command::Pause:
        ComboBox2->hide();
        SpinEdit1->show();
        break;
    case Command::TurnRight:
    case Command::TurnLeft:
        ComboBox2->show();
        SpinEdit1->hide();
        break;
    case Command::Load:
        ComboBox2->hide();
        SpinEdit1->hide();
        break;
    case Command::None:
        break;
    }
    Checkbutts();
}

std::optional<QString> TForm1::editorLine() const
{
    // A placeholder is no command and no value: a line built from it could never be run.
    if (ComboBox1->currentIndex() <= 0)
        return std::nullopt;
    const QString name = ComboBox1->currentText();
    // The visible value field decides, not the command; the command change keeps them in step.
    if (!ComboBox2->isHidden()) {
        if (ComboBox2->currentIndex() <= 0)
            return std::nullopt;
        return instruction::build(name, ComboBox2->currentText());
    }
    if (!SpinEdit1->isHidden()) {
        // The value of a text that is no number would be the last one typed before it.
        if (!SpinEdit1->hasValidText())
            return std::nullopt;
        return instruction::build(name, QString::number(SpinEdit1->value()));
    }
    return name;
}

bool TForm1::valueRefused()
{
    if (ComboBox1->currentIndex() <= 0 || SpinEdit1->isHidden() || SpinEdit1->hasValidText())
        return false;
    prompter_.message(this, SpinEdit1->notice(), Prompter::Icon::Warning);
    return true;
}

void TForm1::resetEditor()
{
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    SpinEdit1->setValue(0);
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
    const QString LSTR = ListBox1->item(index)->text();
    const instruction::Split s = instruction::split(LSTR);
    if (s.conversionFailed()) {
        // The line stays selected and the editor as it was; only the user is told.
        prompter_.message(this, QStringLiteral("Raden \"%1\" kan inte läsas.").arg(LSTR),
                          Prompter::Icon::Warning);
        return;
    }
    const int L = s.value.value_or(0);
    switch (s.command) {
    case Command::Forward:
    case Command::Backward:
    case Command::Pause:
        ComboBox1->setCurrentIndex(static_cast<int>(s.command));
        ComboBox2->hide();
        SpinEdit1->setValue(L); // a value outside 0 … 20000 shows clamped to that range
        SpinEdit1->show();
        break;
    case Command::TurnRight:
    case Command::TurnLeft:
        ComboBox1->setCurrentIndex(static_cast<int>(s.command));
        SpinEdit1->hide();
        if (L % 15 == 0 && L >= 15 && L <= 180)
            ComboBox2->setCurrentIndex(L / 15);
        ComboBox2->show();
        break;
    case Command::Load:
        // Shown like every other command, so that "Uppdatera" writes "Lasta" back.
        ComboBox1->setCurrentIndex(static_cast<int>(s.command));
        ComboBox2->hide();
        SpinEdit1->hide();
        break;
    case Command::None:
        break;
    }
    Checkbutts();
    Add2->setEnabled(true);
}
