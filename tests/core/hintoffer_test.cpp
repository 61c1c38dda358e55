// When the hint button shows and what a press of it gives.
#include "core/progress/hintoffer.h"

#include <gtest/gtest.h>

namespace {

using hintoffer::Situation;

// Checks the rules of the hint button as plain functions of their arguments: isFailure tells which
// ends of a run count, button gives text and visibility for a Situation, press gives the rung
// shown and the new count of open rungs, and openedText lists the rungs already open. The
// functions are tried apart, with tables of cases; nothing here carries a press's result into the
// next Situation, so each row states its own.
TEST(HintOffer, OnlyTheCrashAndTheLinesRunningOutOfAPupilsRunAreFailures)
{
    const struct
    {
        RunOutcome outcome;
        bool demonstration;
        bool failure;
    } cases[] = {
        {RunOutcome::Crash, false, true},   {RunOutcome::Ended, false, true},
        {RunOutcome::Goal, false, false},   {RunOutcome::NoLog, false, false},
        {RunOutcome::Stopped, false, false}, {RunOutcome::Crash, true, false},
        {RunOutcome::Ended, true, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hintoffer::isFailure(c.outcome, c.demonstration), c.failure)
            << runOutcomeName(c.outcome).toStdString() << (c.demonstration ? " (demonstration)" : "");
}

TEST(HintOffer, TheButtonAndEachPress)
{
    const struct
    {
        const char *what;
        // In order: rungs in the ladder, failures needed (hintAfter), failures so far, rungs
        // already open, and whether the settings allow hints.
        Situation situation;
        const char *text; ///< the button's text; nullptr when it is not shown
        int rung;         ///< what a press shows
        int opened;       ///< rungs open after the press
    } cases[] = {
        {"no failure yet", {3, 2, 0, 0, true}, nullptr, 0, 0},
        {"one failure short", {3, 2, 1, 0, true}, nullptr, 0, 0},
        {"failures reach hintAfter", {3, 2, 2, 0, true}, "Ledtråd (1 av 3)", 1, 1},
        {"more failures", {3, 2, 9, 0, true}, "Ledtråd (1 av 3)", 1, 1},
        {"the second rung", {3, 2, 2, 1, true}, "Ledtråd (2 av 3)", 2, 2},
        {"the last rung", {3, 2, 2, 2, true}, "Ledtråd (3 av 3)", 3, 3},
        {"all open: the last again", {3, 2, 2, 3, true}, "Ledtråd (3 av 3)", 3, 3},
        {"a rung open stays offered in a fresh window", {3, 2, 0, 1, true},
         "Ledtråd (2 av 3)", 2, 2},
        {"a shortened ladder", {2, 2, 0, 5, true}, "Ledtråd (2 av 2)", 2, 2},
        {"one rung", {1, 1, 1, 0, true}, "Ledtråd (1 av 1)", 1, 1},
        {"no ladder", {0, 2, 5, 0, true}, nullptr, 0, 0},
        {"no ladder, a count kept from an older track", {0, 2, 5, 2, true}, nullptr, 0, 0},
        {"hintAfter 1, the first failure", {3, 1, 1, 0, true}, "Ledtråd (1 av 3)", 1, 1},
        {"hintAfter 20, 19 failures", {3, 20, 19, 0, true}, nullptr, 0, 0},
        {"hintAfter 20, 20 failures", {3, 20, 20, 0, true}, "Ledtråd (1 av 3)", 1, 1},
        {"hintAfter 0 counts as 1", {3, 0, 0, 0, true}, nullptr, 0, 0},
        {"hintAfter 0, one failure", {3, 0, 1, 0, true}, "Ledtråd (1 av 3)", 1, 1},
        {"hintAfter 99 counts as 20", {3, 99, 20, 0, true}, "Ledtråd (1 av 3)", 1, 1},
        {"turned off by the settings", {3, 2, 9, 0, false}, nullptr, 0, 0},
        {"turned off with a rung open", {3, 2, 9, 2, false}, nullptr, 0, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The button needs a ladder, the setting, and either an open rung or enough failures, with
        // hintAfter held to 1 to 20. It offers the rung after the open ones, at most the last: {3,
        // 2, 2, 1} gives 2 av 3, {2, 2, 0, 5} gives 2 av 2.
        const hintoffer::Button button = hintoffer::button(c.situation);
        EXPECT_EQ(button.shown, c.text != nullptr);
        EXPECT_EQ(button.text, c.text ? QString::fromUtf8(c.text) : QString());
        // Pressed also where the button is hidden: rung 0 then means nothing to show. The open
        // count is kept when the settings turn hints off, but cut to the ladder's length, so 2
        // becomes 0 without a ladder.
        const hintoffer::Press press = hintoffer::press(c.situation);
        EXPECT_EQ(press.rung, c.rung);
        EXPECT_EQ(press.opened, c.opened);
    }
}

TEST(HintOffer, HjalpShowsTheRungsOpenedNumbered)
{
    const QStringList ladder{QStringLiteral("Titta."), QStringLiteral("Mät."),
                             QStringLiteral("Kör.")};
    EXPECT_EQ(hintoffer::openedText(ladder, 0), QString());
    EXPECT_EQ(hintoffer::openedText(ladder, 2), QStringLiteral("1. Titta.\n\n2. Mät."));
    // A count beyond the ladder shows the whole ladder, so a number kept from a longer one does no
    // harm.
    EXPECT_EQ(hintoffer::openedText(ladder, 7), QStringLiteral("1. Titta.\n\n2. Mät.\n\n3. Kör."));
}

} // namespace
