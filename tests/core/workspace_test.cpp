// The store of the pupil's work: what a store and a load do, without a window.
#include "core/state/workspace.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Workspace, StoreAndLoadFollowTheRules)
{
    struct Case
    {
        const char *what;
        bool gameMode;
        int storedStars;
        LiveWork live;
        RESREC storedAfter;
    };
    const QStringList lines{u"Kör framåt(5)"_s, u"Lasta"_s};
    const Case cases[] = {
        {"better stars in game mode: raised", true, 1, {lines, 4, 2, 3}, {4, 2, 3}},
        {"worse stars in game mode: kept", true, 3, {lines, 4, 2, 1}, {4, 2, 3}},
        {"game mode off: stars never raised", false, 1, {lines, 4, 2, 3}, {4, 2, 1}},
        {"no run yet: no tries", true, 0, {{}, 0, 0, 0}, {0, 0, 0}},
        {"counts as large as they come", false, 0, {lines, 2147483647, -5, 0}, {2147483647, -5, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Workspace work;
        work.RESARR[4].STARS = c.storedStars;
        workspace::store(work, TrackSlot::builtIn(4), c.live, c.gameMode);
        EXPECT_EQ(work.RESARR[4], c.storedAfter);
        EXPECT_EQ(work.lists[4], c.live.lines);

        // A load gives back what was stored, and a second store of it changes nothing.
        const auto loaded = workspace::load(work, TrackSlot::builtIn(4));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded, (LiveWork{c.live.lines, c.storedAfter.TRIES, c.storedAfter.CRASCHES,
                                     c.storedAfter.STARS}));
        const Workspace once = work;
        workspace::store(work, TrackSlot::builtIn(4), *loaded, c.gameMode);
        EXPECT_EQ(work, once);

        // Only track 4 was touched.
        for (int t : {1, 3, 5, 10}) {
            EXPECT_TRUE(work.lists[size_t(t)].isEmpty()) << t;
            EXPECT_EQ(work.RESARR[size_t(t)], RESREC{}) << t;
        }
    }
}

// A slot's number says which kind of track it is, and no number names two slots.
TEST(TrackSlot, NumbersNameBuiltInOrOwnTracks)
{
    const struct
    {
        TrackSlot slot;
        int number;
        int builtIn;
        qsizetype ownIndex;
    } cases[] = {
        {TrackSlot(), 0, 0, -1},
        {TrackSlot::fromNumber(-3), 0, 0, -1},
        {TrackSlot::builtIn(1), 1, 1, -1},
        {TrackSlot::builtIn(10), 10, 10, -1},
        {TrackSlot::own(0), 11, 0, 0},
        {TrackSlot::fromNumber(14), 14, 0, 3},
        {TrackSlot::own(-1), 0, 0, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.slot.number(), c.number);
        EXPECT_EQ(c.slot.builtInTrack(), c.builtIn) << c.number;
        EXPECT_EQ(c.slot.ownIndex(), c.ownIndex) << c.number;
        EXPECT_EQ(c.slot.isNone(), c.number == 0) << c.number;
        EXPECT_EQ(TrackSlot::fromNumber(c.slot.number()), c.slot) << c.number;
    }
}

TEST(Workspace, NoTrackIsNeitherStoredNorLoaded)
{
    Workspace work;
    for (int track : {0, -1, 11}) {
        workspace::store(work, TrackSlot::fromNumber(track), {{u"Lasta"_s}, 1, 1, 1}, true);
        EXPECT_FALSE(workspace::load(work, TrackSlot::fromNumber(track))) << track;
    }
    EXPECT_EQ(work, Workspace{});
}

// Tracks of track files have slots from 11 on, one per id; their work is stored and loaded as the
// ten tracks' is, and a file keeps only the places that hold work.
TEST(Workspace, TrackFilesGetSlotsById)
{
    Workspace work;
    const TrackSlot yard = workspace::slotMadeFor(work, u"aa"_s, u"v1"_s, u"Skolgården"_s).slot;
    const TrackSlot hill = workspace::slotMadeFor(work, u"bb"_s, u"v1"_s, u"Backen"_s).slot;
    EXPECT_EQ(yard.number(), 11);
    EXPECT_EQ(hill.number(), 12);
    EXPECT_TRUE(hill.isOwn() && !hill.isBuiltIn());
    EXPECT_EQ(hill.ownIndex(), 1);
    EXPECT_EQ(workspace::slotMadeFor(work, u"aa"_s, u"v1"_s, u"Skolgården 2"_s).slot, yard)
        << "renamed, same track";
    EXPECT_EQ(work.own[0].name, u"Skolgården 2"_s);
    EXPECT_TRUE(workspace::isSlot(work, TrackSlot::fromNumber(12)));
    EXPECT_FALSE(workspace::isSlot(work, TrackSlot::fromNumber(13)));

    workspace::store(work, hill, {{u"Lasta"_s}, 3, 1, 2}, true);
    workspace::store(work, hill, {{u"Lasta"_s}, 4, 1, 1}, true);
    EXPECT_EQ(workspace::load(work, hill), (LiveWork{{u"Lasta"_s}, 4, 1, 2})) << "stars never fall";
    EXPECT_EQ(workspace::storedStars(work, hill), 2);
    EXPECT_EQ(workspace::load(work, yard), LiveWork{});
    for (int track : {0, 13, -1}) {
        workspace::store(work, TrackSlot::fromNumber(track), {{u"Lasta"_s}, 1, 1, 1}, true);
        EXPECT_FALSE(workspace::load(work, TrackSlot::fromNumber(track))) << track;
    }

    const Workspace kept = workspace::kept(work);
    ASSERT_EQ(kept.own.size(), 1);
    EXPECT_EQ(kept.own[0].id, u"bb"_s);
}

// The work follows the track through its versions; the pupil is told of a change once, and only
// when there is work to be told about.
TEST(Workspace, WorkFollowsTheTrackAcrossVersions)
{
    Workspace work;
    const TrackSlot yard = workspace::slotMadeFor(work, u"aa"_s, u"v1"_s, u"Skolgården"_s).slot;
    EXPECT_FALSE(workspace::slotMadeFor(work, u"aa"_s, u"v2"_s, u"Skolgården"_s).trackChanged)
        << "nothing kept yet";
    workspace::store(work, yard, {{u"Lasta"_s}, 2, 1, 3}, true);

    const workspace::OwnSlot changed = workspace::slotMadeFor(work, u"aa"_s, u"v3"_s, u"Skolgården"_s);
    EXPECT_EQ(changed.slot, yard);
    EXPECT_TRUE(changed.trackChanged);
    EXPECT_EQ(workspace::load(work, yard), (LiveWork{{u"Lasta"_s}, 2, 1, 3}))
        << "the list and the stars stay";
    EXPECT_EQ(work.own[0].version, u"v3"_s);
    EXPECT_FALSE(workspace::slotMadeFor(work, u"aa"_s, u"v3"_s, u"Skolgården"_s).trackChanged)
        << "told once";
}
