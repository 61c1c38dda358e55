#pragma once

#include <QString>
#include <optional>

class QComboBox;
class ValueField;

/// The controls that make one instruction line: the command box, the angle box for a turn and
/// the value field for a distance or a pause. The rules of building a line from them, and of
/// showing a line in them, are the same wherever a list of instructions is edited: in the main
/// window and in the track editor's sample. Not owned: the controls belong to their panel.
struct LineControls
{
    QComboBox *command = nullptr; ///< "Välj vad som ska göras", then instruction::commandNames()
    QComboBox *angle = nullptr;   ///< "Välj värde", then 15, 30 … 180
    ValueField *value = nullptr;

    /// Fills the command and angle boxes with their entries.
    void fill() const;
    /// Shows the value field or the angle box, or neither, as the chosen command takes.
    void commandChanged() const;
    /// The line the controls show, or nothing while a placeholder is chosen or the value field
    /// holds a text that is no value.
    std::optional<QString> line() const;
    /// The value field holds a text that is no value while a command wants one: its notice is
    /// what the user is to be told.
    bool valueRefused() const;
    /// Whether "Lägg till" takes the controls now: a command with its value, where a value above
    /// 0 is a value. A text that is no value keeps it open, so that a click can say what is
    /// wrong; it adds nothing.
    bool addable() const;
    /// The unit of the value the chosen command takes, short ("px", "ms", "grader") and in
    /// words ("bildpunkter", "millisekunder", "grader"); empty for a command without a value.
    struct Unit
    {
        QString shortName;
        QString words;
    };
    Unit unit() const;
    /// Back to "Välj vad som ska göras" with no value.
    void reset() const;
    /// Puts `text` in the controls, as a click on a line of the list does; the sentence to show
    /// when the line cannot be read (the controls then stay as they were).
    std::optional<QString> show(const QString &text) const;
};
