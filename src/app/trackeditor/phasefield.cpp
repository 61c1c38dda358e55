/*
 * A spin box for times in quarter seconds that leaves the reading and writing of its text to
 * barrierstart. What is typed passes validate() and valueFromText(), and judge() reports a refused
 * text at Enter or on leaving.
 */
#include "app/trackeditor/phasefield.h"

#include "core/track/barrierstart.h"
#include "core/track/trackfile.h"

#include <QKeyEvent>
#include <QLineEdit>

PhaseField::PhaseField(QWidget *parent) : QDoubleSpinBox(parent)
{
    // Places count from 0, four to a second: with 52 of them the last is 51 / 4 = 12.75 s.
    setRange(0, (trackfile::phaseCount - 1) / 4.0);
    setSingleStep(0.25);
    setDecimals(2);
    setSuffix(QStringLiteral(" s"));
    // Taken at Enter or when the field is left: "11,75" is never 11 s on the way.
    setKeyboardTracking(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

QValidator::State PhaseField::validate(QString &input, int &) const
{
    if (std::holds_alternative<int>(barrierstart::fromText(input)))
        return QValidator::Acceptable;
    return barrierstart::mayBecomeTime(input) ? QValidator::Intermediate : QValidator::Invalid;
}

double PhaseField::valueFromText(const QString &text) const
{
    const auto place = barrierstart::fromText(text);
    // A text that is no time falls back to the value already held.
    return std::holds_alternative<int>(place) ? std::get<int>(place) / 4.0 : value();
}

QString PhaseField::textFromValue(double value) const
{
    // Back from seconds to places: 3.25 s is place 13.
    return barrierstart::text(qRound(value * 4));
}

void PhaseField::judge()
{
    if (std::holds_alternative<QString>(barrierstart::fromText(lineEdit()->text())))
        emit refused(barrierstart::refusedText());
}

void PhaseField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        judge();
    QDoubleSpinBox::keyPressEvent(event);
    // The time it became, also when it was the time before ("3,3" is 3,25 s as it was).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        setValue(value());
}

void PhaseField::focusOutEvent(QFocusEvent *event)
{
    // The same order as at Enter: the typed text must still be there to be judged.
    judge();
    QDoubleSpinBox::focusOutEvent(event);
}
