/*
 * Builds instruction lines and takes them apart again, both by way of one list of names. split()
 * looks up the text before the first parenthesis there and hands the text after it to toInt32(). A
 * failed conversion stays in the result as an empty value with valueRead set.
 */
#include "core/program/instruction.h"

namespace instruction {

const QStringList &commandNames()
{
    static const QStringList names{QStringLiteral("Kör framåt"),  QStringLiteral("Backa"),
                                   QStringLiteral("Sväng höger"), QStringLiteral("Sväng vänster"),
                                   QStringLiteral("Pausa"),       QStringLiteral("Lasta")};
    return names;
}

Command commandFromName(const QString &name)
{
    // The list's order must match the enum: "Backa" at index 1 becomes 2, Backward.
    const int i = commandNames().indexOf(name);
    return i < 0 ? Command::None : static_cast<Command>(i + 1);
}

bool isValued(Command c)
{
    return c != Command::None && c != Command::Load;
}

bool isTurn(Command c)
{
    return c == Command::TurnRight || c == Command::TurnLeft;
}

QString build(const QString &name, const QString &valueText)
{
    if (commandFromName(name) == Command::Load)
        return name;
    return name + QLatin1Char('(') + valueText + QLatin1Char(')');
}

std::optional<qint32> toInt32(const QString &text)
{
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 v = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
        // Stops long before v can overflow, but lets 2147483648 through because it is valid after
        // a minus sign.
        if (v > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL || v < -2147483648LL)
        return std::nullopt;
    return static_cast<qint32>(v);
}

Split split(const QString &line)
{
    Split s;
    const int p = line.indexOf(QLatin1Char('('));
    s.parenPosition = p + 1;
    s.name = p < 0 ? line : line.left(p);
    s.command = commandFromName(s.name);
    if (s.command == Command::Load)
        return s;
    s.valueText = p < 0 ? line : line.mid(p + 1);
    // The last character goes unchecked: "Backa(50)" gives "50", while a bare "Backa" gives
    // "Back", which fails to convert.
    s.valueText.chop(1);
    s.valueRead = true;
    s.value = toInt32(s.valueText);
    return s;
}

} // namespace instruction
