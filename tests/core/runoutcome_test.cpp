// The names of how a run ended, as kurvlek-drive prints them in its JSON and the class check's.
#include "../support/runoutcomeprint.h"

#include <gtest/gtest.h>
#include <utility>

TEST(RunOutcome, EveryOutcomeHasTheNameTheDrivePrints)
{
    const std::pair<RunOutcome, const char *> cases[] = {
        {RunOutcome::Goal, "goal"},   {RunOutcome::NoLog, "no-log"},
        {RunOutcome::Crash, "crash"}, {RunOutcome::Stopped, "stopped"},
        {RunOutcome::Ended, "ended"}, {RunOutcome::TooLong, "too-long"},
    };
    for (const auto &[outcome, name] : cases)
        EXPECT_EQ(runOutcomeName(outcome).toStdString(), name);
}
