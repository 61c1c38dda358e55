/*
 * Checks what a finished run leads to. finish() takes the unit's state, a track number and whether
 * game mode is on, and returns the stars, texts and captions to show, or nothing at all. It also
 * writes to the state it is given, so the tests look at REACHED and at the first run's numbers in
 * FTRI and FCR as well. A later finish on the same state depends on what the earlier one stored.
 */
#include "core/progress/outcome.h"

#include <gtest/gtest.h>

namespace {

TEST(Stars, AgainstTheAllowance)
{
    // With an allowance of 3, sums 1 to 3 give three stars, 4 to 6 two, 7 to 9 one, and 10 or more
    // none.
    const int expected[] = {3, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0};
    for (int s = 1; s <= 11; ++s)
        EXPECT_EQ(outcome::starsFor(s, 3), expected[s - 1]) << s;
    EXPECT_EQ(outcome::starsPicture(2), QStringLiteral("Twostars.jpg"));
    EXPECT_EQ(outcome::starsPicture(0), QStringLiteral("Nostars.jpg"));
}

TEST(Texts, SingularAndPlural)
{
    EXPECT_EQ(outcome::triesText(1), QStringLiteral("Du gjorde det på 1 försök"));
    // 0 takes the plural like 2; just 1 takes the singular.
    EXPECT_EQ(outcome::crashesText(0), QStringLiteral("Du kraschade 0 gånger"));
    EXPECT_EQ(outcome::crashesText(1), QStringLiteral("Du kraschade 1 gång"));
    EXPECT_EQ(outcome::crashesText(2), QStringLiteral("Du kraschade 2 gånger"));
}

// A state after one try without a crash and with an allowance of 3. FTRI and FCR at -1 stand for
// no stored first result; REACHED is left at its default of 0.
UnitState afterFirstRun(int track)
{
    UnitState s;
    s.BANNR = track;
    s.GOLD = 3;
    s.TRIES = 1;
    s.CRASCHES = 0;
    s.FTRI = -1;
    s.FCR = -1;
    return s;
}

TEST(Finish, FirstCleanRunEarnsThreeStarsAndOpensTheNextTrack)
{
    UnitState s = afterFirstRun(4);
    // One below the track being finished, so this finish moves REACHED on and brings the unlock
    // text.
    s.REACHED = 3;
    const auto p = outcome::finish(s, 4, true);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->stars, 3);
    EXPECT_EQ(p->picture, QStringLiteral("Threestars.jpg"));
    EXPECT_FALSE(p->button9Visible);
    EXPECT_EQ(p->button6, outcome::nextTrackCaption());
    EXPECT_EQ(p->unlock, outcome::nextLevelUnlocked());
    EXPECT_EQ(p->tries, QStringLiteral("Du gjorde det på 1 försök"));
    EXPECT_EQ(p->crashes, QStringLiteral("Du kraschade 0 gånger"));
    EXPECT_EQ(s.REACHED, 4);
    EXPECT_EQ(s.FTRI, 1);
    EXPECT_EQ(s.FCR, 0);

    // A second finish repeats the first one's numbers and unlocks nothing new.
    s.TRIES = 5;
    s.CRASCHES = 3;
    const auto again = outcome::finish(s, 4, true);
    EXPECT_EQ(again->tries, p->tries);
    EXPECT_EQ(again->crashes, p->crashes);
    // 5 + 3 = 8 is within 3 × 3 and would still earn a star; it is REACHED, already 4, that keeps
    // the text away.
    EXPECT_FALSE(again->unlock);
}

TEST(Finish, NoStarsAsksForAnotherTryButNeverShowsFewerThanStored)
{
    UnitState s = afterFirstRun(2);
    s.TRIES = 8;
    s.CRASCHES = 2; // S = 10 = 3 × 3 + 1
    // This result alone earns no star, so the 2 shown below can only come from the stored value.
    s.work.RESARR[2].STARS = 2;
    const auto p = outcome::finish(s, 2, true);
    EXPECT_EQ(p->button6, outcome::retryCaption());
    EXPECT_EQ(p->stars, 2);
    EXPECT_TRUE(p->button9Visible);
    EXPECT_FALSE(p->unlock) << "no stars from this result: nothing unlocked";
    // REACHED rises from 0 even without a star; just the unlock text is held back.
    EXPECT_EQ(s.REACHED, 2);
}

TEST(Finish, ThreeTimesTheAllowanceStillUnlocksOneMoreDoesNot)
{
    // The rows lie on both sides of three times GOLD. With 12 the limit is 36: 30 + 6 still gives
    // one star, 30 + 7 gives none.
    struct Row
    {
        int gold;
        int tries;
        int crashes;
        int stars;
        bool unlocks;
    };
    // Tries and crashes weigh alike: their sum counts against three times GOLD.
    const Row rows[] = {
        {3, 9, 0, 1, true},   {3, 1, 8, 1, true},    {3, 10, 0, 0, false}, {3, 2, 8, 0, false},
        {12, 30, 6, 1, true}, {12, 30, 7, 0, false}, {30, 1, 89, 1, true}, {30, 1, 90, 0, false},
    };
    for (const Row &r : rows) {
        // Each row needs a fresh state, since finish() raises REACHED and stores the first
        // numbers, which would carry over to the next row.
        UnitState s = afterFirstRun(4);
        s.REACHED = 3;
        s.GOLD = r.gold;
        s.TRIES = r.tries;
        s.CRASCHES = r.crashes;
        const auto p = outcome::finish(s, 4, true);
        ASSERT_TRUE(p);
        const QString row =
            QStringLiteral("GOLD %1, %2 tries, %3 crashes").arg(r.gold).arg(r.tries).arg(r.crashes);
        EXPECT_EQ(p->stars, r.stars) << qPrintable(row);
        EXPECT_EQ(p->unlock, r.unlocks ? std::optional(outcome::nextLevelUnlocked()) : std::nullopt)
            << qPrintable(row);
        EXPECT_EQ(p->button6, r.stars ? outcome::nextTrackCaption() : outcome::retryCaption())
            << qPrintable(row);
    }
}

TEST(Finish, TrackTenAndAllLevels)
{
    UnitState s = afterFirstRun(10);
    s.GOLD = 30;
    s.REACHED = 9;
    auto p = outcome::finish(s, 10, true);
    EXPECT_EQ(p->unlock, outcome::allLevels());
    // After track 10 there is no next track to offer, so the button closes even with three stars.
    EXPECT_EQ(p->button6, outcome::closeCaption());

    UnitState t = afterFirstRun(3);
    // With REACHED already at 10 the text about all levels comes back on any earlier track, here
    // 3, though this finish opens nothing.
    t.REACHED = 10;
    p = outcome::finish(t, 3, true);
    EXPECT_EQ(p->unlock, outcome::allLevels());
}

TEST(Finish, OutsideGameModeNothingIsUnlockedOrOffered)
{
    UnitState s = afterFirstRun(4);
    const auto p = outcome::finish(s, 4, false);
    EXPECT_FALSE(p->unlock);
    EXPECT_EQ(p->button6, outcome::closeCaption());
    EXPECT_EQ(s.REACHED, 0);
}

TEST(Finish, WithoutTheNeededLogNothingChanges)
{
    UnitState s = afterFirstRun(7);
    s.GETLOG = true;
    s.LOGLOADED = false;
    EXPECT_FALSE(outcome::finish(s, 7, true));
    // The refusal comes before anything is stored, so the same state can be finished once the log
    // is loaded.
    EXPECT_EQ(s.FTRI, -1);
    EXPECT_EQ(s.REACHED, 0);
    s.LOGLOADED = true;
    EXPECT_TRUE(outcome::finish(s, 7, true));
}

} // namespace
