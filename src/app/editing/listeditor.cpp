/*
 * Turns button presses and Enter into list changes. The command methods take a snapshot with
 * state(), let a listedit function work out a Change from it and hand that to apply(), which
 * alters the list widget and emits edited. Those that need a line from the controls get it through
 * checkedLine() first. show() bypasses this path, and showSelected() goes the other way, from the
 * list to the controls.
 */
#include "app/editing/listeditor.h"

#include "app/dialogs/prompter.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/widgets/valuefield.h"

#include <QComboBox>
#include <QPushButton>

ListEditor::ListEditor(const LineControls &controls, LineListBox *list, QPushButton *addButton,
                       Prompter &prompter, QWidget *window)
    : QObject(window), controls_(controls), list_(list), addButton_(addButton), prompter_(prompter),
      window_(window)
{
}

ListState ListEditor::state() const
{
    return {lines::all(list_), lines::selected(list_)};
}

std::optional<QString> ListEditor::checkedLine()
{
    if (controls_.valueRefused()) {
        prompter_.message(window_, controls_.value->notice(), Prompter::Icon::Warning);
        return std::nullopt;
    }
    return controls_.line();
}

void ListEditor::apply(const std::optional<listedit::Change> &change)
{
    // An empty change ends here without a signal, so an edit that does nothing is not told as a
    // step.
    if (!change)
        return;
    const ListState before = state();
    // Line by line, never the whole list anew: the line marked as failed keeps its mark.
    for (int k = 0; k < change->removeCount; ++k)
        delete list_->takeItem(change->removeAt);
    // Removal comes first, so insertAt counts rows in the shortened list. The fixed index above
    // works because later rows move up: removeAt 2 with removeCount 3 takes the old rows 2, 3 and
    // 4.
    for (qsizetype k = 0; k < change->inserted.size(); ++k)
        list_->insertItem(change->insertAt + int(k), change->inserted[k]);
    // Taking rows out can make Qt move the current row, so even an unchanged index is set again
    // after a removal.
    if (change->selected != before.selected || change->removeCount > 0)
        lines::select(list_, change->selected);
    if (change->takesLine)
        controls_.reset();
    emit edited(change->name, before, state());
}

void ListEditor::add()
{
    if (const auto line = checkedLine())
        apply(listedit::add(state(), *line));
}

void ListEditor::update()
{
    // Tested before the controls are read, so a refused value raises no message when nothing is
    // selected.
    if (lines::selected(list_) < 0)
        return;
    if (const auto line = checkedLine())
        apply(listedit::update(state(), *line));
}

void ListEditor::insert()
{
    if (lines::selected(list_) < 0)
        return;
    if (const auto line = checkedLine())
        apply(listedit::insert(state(), *line));
}

void ListEditor::remove()
{
    apply(listedit::remove(state()));
}

void ListEditor::move(int by)
{
    apply(listedit::move(state(), by));
}

void ListEditor::clear()
{
    apply(listedit::clear(state()));
}

void ListEditor::addMeasured(const QStringList &lines)
{
    apply(listedit::addMeasured(state(), lines));
}

void ListEditor::takeList(const QStringList &lines)
{
    apply(listedit::takeList(state(), lines));
}

void ListEditor::valueEntered()
{
    // Answered even without a command: Enter on the text was meant to give it as the value.
    if (!controls_.value->hasValidText()) {
        prompter_.message(window_, controls_.value->notice(), Prompter::Icon::Warning);
        return;
    }
    if (addButton_->isEnabled())
        add();
}

void ListEditor::angleEntered()
{
    if (addButton_->isEnabled()) {
        add();
        return;
    }
    // Enter on "Välj värde": the angle is what is missing.
    if (controls_.angle->currentIndex() <= 0)
        prompter_.message(window_, QStringLiteral("Välj hur många grader lastbilen ska svänga."),
                          Prompter::Icon::Information);
}

bool ListEditor::showSelected()
{
    const int index = lines::selected(list_);
    if (index < 0)
        return false;
    if (const auto unreadable = controls_.show(list_->item(index)->text())) {
        // The line stays selected and the controls as they were; only the user is told.
        prompter_.message(window_, *unreadable, Prompter::Icon::Warning);
        return false;
    }
    return true;
}

void ListEditor::show(const ListState &list)
{
    // Nothing is emitted here, or an undo or redo would be told as a new edit. The selection comes
    // after the replacement because its index refers to the new lines.
    lines::replace(list_, list.lines);
    lines::select(list_, list.selected);
    controls_.reset();
}
