/*
 * Builds the panel where a track's sample solution is written, and ties its controls to a
 * ListEditor that makes the changes. The buttons and Enter in the value or angle box lead to the
 * editor; its edited signal comes back here, where the buttons are refreshed and the new lines and
 * selection are sent on. The list box itself holds the lines, so lines() and selected() read them
 * from there. setLines() is the way in from outside and sends no signal of its own.
 */
#include "app/trackeditor/sampleeditor.h"

#include "app/editing/listeditor.h"
#include "app/widgets/entercombobox.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/widgets/valuefield.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

SampleEditor::SampleEditor(Prompter &prompter, QWidget *parent) : QWidget(parent)
{
    controls.command = new QComboBox(this);
    // Kept under its own type as well, because the entered signal connected further down belongs
    // to EnterComboBox.
    auto *angle = new EnterComboBox(this);
    controls.angle = angle;
    controls.value = new ValueField(this);
    controls.value->setRange(0, 20000);
    controls.fill();
    // The panel is narrow: the command box may show fewer letters than its longest entry.
    controls.command->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    controls.command->setMinimumContentsLength(9);
    controls.value->hide();
    controls.angle->hide();
    // The unit of the value, as in the main window; its room is kept, so nothing moves.
    unitLabel = new QLabel(this);
    // Fixed to the width of "grader" and 4 pixels more, so a change of unit does not shift the
    // row.
    unitLabel->setFixedWidth(unitLabel->fontMetrics().horizontalAdvance(QStringLiteral("grader")) +
                             4);
    list = new LineListBox(this);
    list->setMinimumHeight(90);

    const auto button = [this](const QString &text, void (SampleEditor::*click)()) {
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };
    addButton = button(QStringLiteral("Lägg till"), &SampleEditor::addClick);
    updateButton = button(QStringLiteral("Uppdatera"), &SampleEditor::updateClick);
    insertButton = button(QStringLiteral("Infoga"), &SampleEditor::insertClick);
    deleteButton = button(QStringLiteral("Radera"), &SampleEditor::deleteClick);
    upButton = button(QStringLiteral("Upp"), &SampleEditor::upClick);
    downButton = button(QStringLiteral("Ned"), &SampleEditor::downClick);
    clearButton = button(QStringLiteral("Töm"), &SampleEditor::clearClick);

    // The row is as high as its highest control, whichever of the value and the angle shows.
    controls.command->setMinimumHeight(
        std::max({controls.command->sizeHint().height(), controls.angle->sizeHint().height(),
                  controls.value->sizeHint().height(), addButton->sizeHint().height()}));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *line = new QHBoxLayout;
    line->addWidget(controls.command, 3);
    line->addWidget(controls.angle, 2);
    line->addWidget(controls.value, 2);
    line->addWidget(unitLabel);
    line->addWidget(addButton, 2);
    layout->addLayout(line);
    layout->addWidget(list, 1);
    auto *buttons = new QGridLayout;
    buttons->addWidget(updateButton, 0, 0);
    buttons->addWidget(insertButton, 0, 1);
    buttons->addWidget(deleteButton, 0, 2);
    buttons->addWidget(upButton, 1, 0);
    buttons->addWidget(downButton, 1, 1);
    buttons->addWidget(clearButton, 1, 2);
    layout->addLayout(buttons);

    // activated comes when the user picks an entry, not when code sets one, so code that changes
    // the box must call refresh() itself.
    connect(controls.command, &QComboBox::activated, this, [this] {
        controls.commandChanged();
        refresh();
    });
    connect(controls.angle, &QComboBox::activated, this, &SampleEditor::refresh);
    connect(controls.value, &QSpinBox::valueChanged, this, &SampleEditor::refresh);
    connect(controls.value, &ValueField::validityChanged, this, &SampleEditor::refresh);
    // Made after the controls, the list and the add button it is given, and before the connections
    // below that name it as receiver.
    editor_ = new ListEditor(controls, list, addButton, prompter, this);
    // The buttons are set first, so whoever hears edited finds the panel up to date. The lines are
    // sent before the selection, so the index can be looked up in the new list.
    connect(editor_, &ListEditor::edited, this,
            [this](const QString &step, const ListState &, const ListState &after) {
                refresh();
                emit edited(step, after.lines);
                emit selectionChanged(selected());
            });
    connect(controls.value, &ValueField::entered, editor_, &ListEditor::valueEntered);
    connect(angle, &EnterComboBox::entered, editor_, &ListEditor::angleEntered);
    connect(list, &LineListBox::userClicked, this, &SampleEditor::lineClicked);
    refresh();
}

void SampleEditor::setLines(const QStringList &content)
{
    // Equal content leaves the list and its selection untouched. It also ends the round when a
    // receiver of edited hands the same lines back.
    if (content == lines())
        return;
    const int keep = selected();
    lines::replace(list, content);
    // The selection stays at its index if the new list reaches that far: index 4 in a list of 3
    // lines becomes -1, no selection.
    lines::select(list, keep < list->count() ? keep : -1);
    refresh();
}

QStringList SampleEditor::lines() const
{
    return lines::all(list);
}

int SampleEditor::selected() const
{
    return lines::selected(list);
}

// Unlike setLines(), this reports the selection, even if the index is the one already selected.
void SampleEditor::select(int index)
{
    lines::select(list, index);
    refresh();
    emit selectionChanged(selected());
}

void SampleEditor::addClick()
{
    editor_->add();
}

void SampleEditor::updateClick()
{
    editor_->update();
}

void SampleEditor::insertClick()
{
    editor_->insert();
}

void SampleEditor::deleteClick()
{
    editor_->remove();
}

void SampleEditor::upClick()
{
    editor_->move(-1);
}

void SampleEditor::downClick()
{
    editor_->move(1);
}

void SampleEditor::clearClick()
{
    editor_->clear();
}

void SampleEditor::addLines(const QStringList &added)
{
    // Goes through the editor like the buttons do, rather than into the list directly.
    editor_->addMeasured(added);
}

void SampleEditor::lineClicked()
{
    emit selectionChanged(selected());
    // Comes before refresh(), so that the unit and the buttons are judged by the controls as
    // showSelected() leaves them.
    editor_->showSelected();
    refresh();
}

// Works out the unit and all the button states afresh from the controls and the list. It keeps
// nothing between calls, so it can be called at any time after the constructor has made the
// widgets, and must be called after whatever changes the line being composed, the list or the
// selection.
void SampleEditor::refresh()
{
    const LineControls::Unit unit = controls.unit();
    unitLabel->setText(unit.shortName);
    unitLabel->setToolTip(unit.words);
    unitLabel->setAccessibleName(unit.words);
    const bool line = controls.addable();
    const int i = selected();
    addButton->setEnabled(line);
    // Update and insert need both a line that can be added and a selected line to work on; delete
    // and the moves need only the selection.
    updateButton->setEnabled(line && i >= 0);
    insertButton->setEnabled(line && i >= 0);
    deleteButton->setEnabled(i >= 0);
    upButton->setEnabled(i > 0);
    // Without a selection i + 1 is 0, which is below the count of any list with lines, so i >= 0
    // must be tested too. In a list of 3 lines index 2 is the last and cannot go down.
    downButton->setEnabled(i >= 0 && i + 1 < list->count());
    clearButton->setEnabled(list->count() > 0);
}
