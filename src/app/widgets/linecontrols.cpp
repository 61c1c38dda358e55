/*
 * Translates between an instruction line and the controls that edit it. The index of the command
 * box is cast to Command and back, so the order of its entries must match that enum. line() goes
 * by which value control is hidden, so commandChanged() has to run after a new command is chosen
 * and before line() is asked. The methods are const because they change the widgets pointed to,
 * not the pointers, which must be set first.
 */
#include "app/widgets/linecontrols.h"

#include "app/widgets/valuefield.h"
#include "core/program/instruction.h"

#include <QComboBox>

void LineControls::fill() const
{
    command->addItem(QStringLiteral("Välj vad som ska göras"));
    command->addItems(instruction::commandNames());
    angle->addItem(QStringLiteral("Välj värde"));
    // Entry k holds 15 * k degrees, since the placeholder takes entry 0: entry 6 is 90. show()
    // divides by 15 to find the entry again.
    for (int k = 1; k <= 12; ++k)
        angle->addItem(QString::number(15 * k));
}

void LineControls::commandChanged() const
{
    switch (static_cast<Command>(command->currentIndex())) {
    case Command::Forward:
    case Command::Backward:
    case Command::Pause:
        angle->hide();
        value->show();
        break;
    case Command::TurnRight:
    case Command::TurnLeft:
        angle->show();
        value->hide();
        break;
    case Command::Load:
        angle->hide();
        value->hide();
        break;
    // With no command chosen, both value controls keep the visibility they had.
    case Command::None:
        break;
    }
}

std::optional<QString> LineControls::line() const
{
    // A placeholder is no command and no value: a line built from it could never be run.
    if (command->currentIndex() <= 0)
        return std::nullopt;
    const QString name = command->currentText();
    // The visible value field decides, not the command; the command change keeps them in step.
    if (!angle->isHidden()) {
        // Entry 0 is the placeholder, and -1 means that nothing is chosen.
        if (angle->currentIndex() <= 0)
            return std::nullopt;
        return instruction::build(name, angle->currentText());
    }
    if (!value->isHidden()) {
        // The value of a text that is no number would be the last one typed before it.
        if (!value->hasValidText())
            return std::nullopt;
        return instruction::build(name, QString::number(value->value()));
    }
    // Both value controls are hidden, so the command takes no value and its name is the whole
    // line.
    return name;
}

LineControls::Unit LineControls::unit() const
{
    switch (static_cast<Command>(command->currentIndex())) {
    case Command::Forward:
    case Command::Backward:
        return {QStringLiteral("px"), QStringLiteral("bildpunkter")};
    case Command::Pause:
        return {QStringLiteral("ms"), QStringLiteral("millisekunder")};
    case Command::TurnRight:
    case Command::TurnLeft:
        return {QStringLiteral("grader"), QStringLiteral("grader")};
    case Command::Load:
    case Command::None:
        break;
    }
    return {};
}

bool LineControls::valueRefused() const
{
    // A turn or a load hides the value field, so a bad text left there from an earlier command is
    // not reported.
    return command->currentIndex() > 0 && !value->isHidden() && !value->hasValidText();
}

bool LineControls::addable() const
{
    switch (static_cast<Command>(command->currentIndex())) {
    case Command::Forward:
    case Command::Backward:
    case Command::Pause:
        return !value->hasValidText() || value->value() > 0;
    case Command::TurnRight:
    case Command::TurnLeft:
        return angle->currentIndex() > 0;
    case Command::Load:
        return true;
    case Command::None:
        break;
    }
    return false;
}

void LineControls::reset() const
{
    command->setCurrentIndex(0);
    angle->setCurrentIndex(0);
    value->setValue(0);
}

std::optional<QString> LineControls::show(const QString &text) const
{
    const instruction::Split s = instruction::split(text);
    if (s.conversionFailed())
        return QStringLiteral("Raden \"%1\" kan inte läsas.").arg(text);
    const int L = s.value.value_or(0);
    switch (s.command) {
    case Command::Forward:
    case Command::Backward:
    case Command::Pause:
        // The value controls are also set directly below, so the outcome does not depend on a slot
        // reacting to the new index.
        command->setCurrentIndex(static_cast<int>(s.command));
        angle->hide();
        value->setValue(L); // a value outside 0 … 20000 shows clamped to that range
        value->show();
        break;
    case Command::TurnRight:
    case Command::TurnLeft:
        command->setCurrentIndex(static_cast<int>(s.command));
        value->hide();
        // Only these angles have an entry: 90 gives 90 / 15 = 6. The bounds keep 0 from choosing
        // the placeholder and 195 from asking for entry 13, past the last one.
        if (L % 15 == 0 && L >= 15 && L <= 180)
            angle->setCurrentIndex(L / 15);
        angle->show();
        break;
    case Command::Load:
        // Shown like every other command, so that "Uppdatera" writes "Lasta" back.
        command->setCurrentIndex(static_cast<int>(s.command));
        angle->hide();
        value->hide();
        break;
    case Command::None:
        break;
    }
    return std::nullopt;
}
