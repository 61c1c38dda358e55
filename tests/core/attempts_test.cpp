/*
 * Checks how finished runs are logged per track and how the log is summed up for a teacher. A
 * RunRecord is turned into an Attempt by attemptlog::of, add puts it at the end of a
 * TrackAttempts, which keeps a limited number and counts the rest, and attemptcounts::of reads
 * that list from the oldest on. The dropped count links the two halves: once it is above zero, the
 * way to the first goal can no longer be told.
 */
#include "core/attempts/attemptcounts.h"
#include "core/attempts/attemptlog.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Minutes and seconds after 9:00 on one fixed day; at(12, 30) is 9:12:30. QTime wraps at midnight,
// so minutes must stay below 900 to keep the order.
QDateTime at(int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 9), QTime(9, 0).addSecs(minute * 60 + second));
}

// Without a time the attempt has a null QDateTime, which stands for a time not known.
Attempt attempt(const QString &outcome, QDateTime when = {})
{
    Attempt a;
    a.at = when;
    a.outcome = outcome;
    return a;
}

} // namespace

// The last 200 stay, oldest first; the rest are counted, and a count from a file near the top
// of its range stays there.
TEST(AttemptLog, KeepsTheLastAndCountsTheDropped)
{
    TrackAttempts t;
    for (int i = 0; i < 205; ++i)
        attemptlog::add(t, attempt(u"crash"_s, at(i)));
    // Of 205 attempts, numbers 0 to 4 fall out, so the oldest one left is at(5).
    ASSERT_EQ(t.attempts.size(), TrackAttempts::kept);
    EXPECT_EQ(t.dropped, 5);
    EXPECT_EQ(t.attempts.front().at, at(5));
    EXPECT_EQ(t.attempts.back().at, at(204));

    // The list is full, so the next add drops one more; the count must stay at its maximum instead
    // of overflowing, while the new attempt is still stored.
    t.dropped = std::numeric_limits<std::int32_t>::max();
    attemptlog::add(t, attempt(u"goal"_s));
    EXPECT_EQ(t.dropped, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(t.attempts.back().outcome, u"goal"_s);
}

// A run becomes an attempt: the line it ended on, what a crash hit, its speed, its time to the
// second; a run of no line ends on none.
TEST(AttemptLog, ARunBecomesAnAttempt)
{
    RunRecord run;
    run.speed = 3;
    run.outcome = RunOutcome::Crash;
    RunStep step;
    run.steps = {step, step};
    run.steps[1].line = 1;
    run.steps[1].endedBy = LineEnd::Crash;
    RunEvent crash;
    crash.kind = RunEvent::Kind::Crash;
    crash.what = probes::CrashKind::Barrier2;
    run.events = {crash};
    const QStringList list{u"Kör framåt(100)"_s, u"Sväng vänster(90)"_s, u"Lasta"_s};
    const Attempt a = attemptlog::of(run, list, at(4, 7).addMSecs(640));
    EXPECT_EQ(a, (Attempt{at(4, 7), list, 3, u"crash"_s, 2, u"barrier2"_s}));

    RunRecord none;
    none.outcome = RunOutcome::Ended;
    EXPECT_EQ(attemptlog::of(none, {}, at(0)), (Attempt{at(0), {}, 1, u"ended"_s, 0, {}}));
}

TEST(AttemptLog, FindsTheTrackOfASlot)
{
    Workspace work;
    work.own.append(OwnTrackWork{u"abc"_s, u"v"_s, u"Egen"_s, {}, {}});
    // Slots 1 to 10 index the built-in tracks directly, and 11 is the first own track. With one
    // own track, 12 is already past the end.
    EXPECT_EQ(attemptlog::on(work, 1), &work.attempts[1]);
    EXPECT_EQ(attemptlog::on(work, 10), &work.attempts[10]);
    EXPECT_EQ(attemptlog::on(work, 11), &work.own[0].attempts);
    EXPECT_EQ(attemptlog::on(work, 0), nullptr);
    EXPECT_EQ(attemptlog::on(work, 12), nullptr);
}

// A fixture class of known attempts: the teacher's three counts for each.
TEST(AttemptCounts, CountsTheWayToTheFirstGoal)
{
    const auto track = [](std::initializer_list<Attempt> attempts, int dropped = 0) {
        TrackAttempts t;
        t.attempts = attempts;
        t.dropped = dropped;
        return t;
    };
    const Attempt crash0 = attempt(u"crash"_s, at(0));
    // The counts are all attempts, those before the first goal, and the whole minutes up to it. In
    // the third case 6 were made, 3 came before the goal, and 9:00:00 to 9:12:30 is 12 minutes.
    // With 4 dropped and 1 kept the total is 5 and the rest stays empty.
    const struct
    {
        const char *pupil;
        TrackAttempts attempts;
        AttemptCounts counts;
    } cases[] = {
        {"never tried", {}, {0, {}, {}}},
        {"first try in the goal", track({attempt(u"goal"_s, at(2))}), {1, 0, 0}},
        {"three crashes, then the goal after 12½ minutes, then more",
         track({crash0, attempt(u"crash"_s, at(3)), attempt(u"ended"_s, at(7)),
                attempt(u"goal"_s, at(12, 30)), attempt(u"crash"_s, at(20)),
                attempt(u"goal"_s, at(21))}),
         {6, 3, 12}},
        {"in the goal without the log is no goal",
         track({crash0, attempt(u"no-log"_s, at(5))}),
         {2, {}, {}}},
        {"older tries dropped: the way is not known",
         track({attempt(u"goal"_s, at(1))}, 4),
         {5, {}, {}}},
        {"a time not known", track({attempt(u"crash"_s), attempt(u"goal"_s, at(9))}), {2, 1, {}}},
        {"the clock put back",
         track({attempt(u"crash"_s, at(9)), attempt(u"goal"_s, at(1))}),
         {2, 1, {}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(attemptcounts::of(c.attempts), c.counts) << c.pupil;
}
