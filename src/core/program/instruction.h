#pragma once

// src/core/program: instruction lines (build, split, numbers) and the sample solutions.
// Uses nothing else of the project.

#include <QString>
#include <QStringList>
#include <optional>

/// The six commands, numbered as the entries of the command box (0 is its placeholder).
enum class Command
{
    None = 0,
    Forward = 1,
    Backward = 2,
    TurnRight = 3,
    TurnLeft = 4,
    Pause = 5,
    Load = 6
};

namespace instruction {

/// "Kör framåt", "Backa", "Sväng höger", "Sväng vänster", "Pausa", "Lasta".
const QStringList &commandNames();
/// The command whose name is exactly `name`, or Command::None.
Command commandFromName(const QString &name);
bool isValued(Command c);
bool isTurn(Command c);

/// A line from a command name and, for a valued command, a value text: "Kör framåt(580)", "Lasta".
QString build(const QString &name, const QString &valueText);

/// A line split into name and value the way the runner and the editor read it.
struct Split
{
    QString name;                    ///< text before the first "(" (the whole line without one)
    Command command = Command::None; ///< None for an unrecognised name
    int parenPosition = 0; ///< position of the first "(", counted from 1; 0 when there is none
    QString valueText;     ///< text after the "(" less the line's last character; empty for "Lasta"
    std::optional<qint32> value; ///< the value; empty for "Lasta" and on a conversion failure
    bool valueRead = false;      ///< a value was read (every name but "Lasta")
    bool conversionFailed() const { return valueRead && !value; }
};

Split split(const QString &line);

/// A decimal whole number with an optional sign, in the range of a signed 32-bit integer.
std::optional<qint32> toInt32(const QString &text);

} // namespace instruction
