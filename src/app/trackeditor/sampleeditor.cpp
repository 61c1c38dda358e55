#include "app/trackeditor/sampleeditor.h"

#include "app/dialogs/prompter.h"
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

SampleEditor::SampleEditor(Prompter &prompter, QWidget *parent)
    : QWidget(parent), prompter_(prompter)
{
    controls.command = new QComboBox(this);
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

    connect(controls.command, &QComboBox::activated, this, [this] {
        controls.commandChanged();
        refresh();
    });
    connect(controls.angle, &QComboBox::activated, this, &SampleEditor::refresh);
    connect(controls.value, &QSpinBox::valueChanged, this, &SampleEditor::refresh);
    connect(controls.value, &ValueField::validityChanged, this, &SampleEditor::refresh);
    connect(controls.value, &ValueField::entered, this, [this] {
        if (!controls.value->hasValidText())
            prompter_.message(this, controls.value->notice(), Prompter::Icon::Warning);
        else if (addButton->isEnabled())
            addClick();
    });
    connect(angle, &EnterComboBox::entered, this, [this] {
        if (addButton->isEnabled())
            addClick();
    });
    connect(list, &LineListBox::userClicked, this, &SampleEditor::lineClicked);
    refresh();
}

void SampleEditor::setLines(const QStringList &content)
{
    if (content == lines())
        return;
    const int keep = selected();
    lines::replace(list, content);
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

void SampleEditor::select(int index)
{
    lines::select(list, index);
    refresh();
    emit selectionChanged(selected());
}

std::optional<QString> SampleEditor::checkedLine()
{
    if (controls.valueRefused()) {
        prompter_.message(this, controls.value->notice(), Prompter::Icon::Warning);
        return std::nullopt;
    }
    return controls.line();
}

void SampleEditor::changedTo(const QString &step, const QStringList &content, int selectAfter)
{
    lines::replace(list, content);
    lines::select(list, selectAfter);
    refresh();
    emit edited(step, content);
    emit selectionChanged(selected());
}

void SampleEditor::addClick()
{
    const auto line = checkedLine();
    if (!line)
        return;
    QStringList content = lines();
    content << *line;
    controls.reset();
    controls.commandChanged();
    changedTo(QStringLiteral("Lägg till"), content, -1);
}

void SampleEditor::updateClick()
{
    const int i = selected();
    const auto line = i < 0 ? std::nullopt : checkedLine();
    if (!line)
        return;
    QStringList content = lines();
    content[i] = *line;
    controls.reset();
    changedTo(QStringLiteral("Uppdatera"), content, -1);
}

void SampleEditor::insertClick()
{
    const int i = selected();
    const auto line = i < 0 ? std::nullopt : checkedLine();
    if (!line)
        return;
    QStringList content = lines();
    content.insert(i, *line);
    controls.reset();
    changedTo(QStringLiteral("Infoga"), content, -1);
}

void SampleEditor::deleteClick()
{
    const int i = selected();
    if (i < 0)
        return;
    QStringList content = lines();
    content.removeAt(i);
    changedTo(QStringLiteral("Radera instruktion"), content, -1);
}

void SampleEditor::upClick()
{
    const int i = selected();
    if (i <= 0)
        return;
    QStringList content = lines();
    content.swapItemsAt(i, i - 1);
    changedTo(QStringLiteral("Flytta uppåt"), content, i - 1);
}

void SampleEditor::downClick()
{
    const int i = selected();
    if (i < 0 || i + 1 >= list->count())
        return;
    QStringList content = lines();
    content.swapItemsAt(i, i + 1);
    changedTo(QStringLiteral("Flytta nedåt"), content, i + 1);
}

void SampleEditor::clearClick()
{
    if (list->count() == 0)
        return;
    changedTo(QStringLiteral("Töm listan"), {}, -1);
}

void SampleEditor::addLines(const QStringList &added)
{
    QStringList content = lines();
    const int at = selected() < 0 ? int(content.size()) : selected() + 1;
    for (qsizetype k = 0; k < added.size(); ++k)
        content.insert(at + int(k), added[k]);
    changedTo(QStringLiteral("Lägg till som instruktioner"), content,
              selected() < 0 ? -1 : at + int(added.size()) - 1);
}

void SampleEditor::lineClicked()
{
    const int i = selected();
    emit selectionChanged(i);
    if (i < 0)
        return;
    if (const auto unreadable = controls.show(list->item(i)->text()))
        prompter_.message(this, *unreadable, Prompter::Icon::Warning);
    refresh();
}

void SampleEditor::refresh()
{
    const LineControls::Unit unit = controls.unit();
    unitLabel->setText(unit.shortName);
    unitLabel->setToolTip(unit.words);
    unitLabel->setAccessibleName(unit.words);
    const bool line = controls.line().has_value();
    const int i = selected();
    addButton->setEnabled(line);
    updateButton->setEnabled(line && i >= 0);
    insertButton->setEnabled(line && i >= 0);
    deleteButton->setEnabled(i >= 0);
    upButton->setEnabled(i > 0);
    downButton->setEnabled(i >= 0 && i + 1 < list->count());
    clearButton->setEnabled(list->count() > 0);
}
