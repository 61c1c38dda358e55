/*
 * Decides from a Situation whether the hint button shows and which rung a press opens. Nothing is
 * stored here: a Press gives back the opened count that the next Situation needs, and press() asks
 * button() so that both follow one rule.
 */
#include "core/progress/hintoffer.h"

#include <algorithm>

namespace hintoffer {

namespace {

int openedOf(const Situation &s)
{
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    return std::clamp(s.opened, 0, std::max(s.rungs, 0));
}

} // namespace

bool isFailure(RunOutcome outcome, bool demonstration)
{
    return !demonstration && (outcome == RunOutcome::Crash || outcome == RunOutcome::Ended);
}

Button button(const Situation &s)
{
    Button b;
    if (!s.allowed || s.rungs <= 0)
        return b;
    // A track's value out of bounds is held to them, as its reader would.
    const int after = std::clamp(s.hintAfter, 1, 20);
    const int opened = openedOf(s);
    if (s.failures < after && opened == 0)
        return b;
    b.shown = true;
    // With 3 rungs, opened 0 gives 1, while opened 3 gives 3 again, not 4.
    b.next = std::min(opened + 1, s.rungs);
    b.text = QStringLiteral("Ledtråd (%1 av %2)").arg(b.next).arg(s.rungs);
    return b;
}

Press press(const Situation &s)
{
    const Button b = button(s);
    if (!b.shown)
        return {0, openedOf(s)};
    return {b.next, std::max(openedOf(s), b.next)};
}

QString heading(int rung, int rungs)
{
    return QStringLiteral("Ledtråd %1 av %2").arg(rung).arg(rungs);
}

QString announcement(int rung, int rungs, const QString &text)
{
    return heading(rung, rungs) + QStringLiteral(": ") + text;
}

QString openedText(const QStringList &ladder, int opened)
{
    QStringList parts;
    for (int i = 0; i < std::min(opened, int(ladder.size())); ++i)
        parts.append(QStringLiteral("%1. %2").arg(i + 1).arg(ladder[i]));
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace hintoffer
