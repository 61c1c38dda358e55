// "Var är lastbilen?": the free distances against the real runner, and the words.
#include "core/engine/whereabouts.h"

#include "fixturetrack.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const auto caseIndex = [](const auto &info) { return std::to_string(info.index); };

/// A track whose truck starts at `centre`, heading `heading`.
TrackData startingAt(QPoint centre, int heading)
{
    TrackData t = Fixture().track;
    const QSize size = rotatedTruckSize(heading);
    t.startDir = heading;
    t.start = centre + QPoint(size.width() / 2, size.height() / 2);
    return t;
}

/// Whether one line from the start crashes on `f`'s mask.
bool crashes(Fixture &f, const QString &line)
{
    FixtureStage stage;
    [&] { open(stage, f, {line}); }();
    stage.run();
    return stage.runner().stats().crash.has_value();
}

whereabouts::Report measureAtStart(const Fixture &f, QPoint centre, int heading, bool needsLog)
{
    return whereabouts::measure(f.mask, Pose{centre.x(), centre.y(), heading, false},
                                rotatedTruckSize(heading),
                                probes::lookup(probes::memoLines(), heading), needsLog);
}

struct FreeCase
{
    QPoint centre;
    int heading;
    QRect extraWall; ///< empty: the plain fixture
};

void PrintTo(const FreeCase &c, std::ostream *os)
{
    *os << "(" << c.centre.x() << ", " << c.centre.y() << ") heading " << c.heading;
}

class FreeDistance : public testing::TestWithParam<FreeCase>
{
};

// The number told is exactly the longest move the runner carries out without a crash.
TEST_P(FreeDistance, IsTheLongestMoveThatDoesNotCrash)
{
    const FreeCase &c = GetParam();
    Fixture f;
    if (!c.extraWall.isEmpty())
        f.fill(c.extraWall, wall);
    f.track = startingAt(c.centre, c.heading);
    const whereabouts::Report r = measureAtStart(f, c.centre, c.heading, false);
    ASSERT_GT(r.ahead + r.behind, 0);
    for (const auto &[command, free] : {std::pair{QStringLiteral("Kör framåt(%1)"), r.ahead},
                                        std::pair{QStringLiteral("Backa(%1)"), r.behind}}) {
        SCOPED_TRACE(command.arg(free).toStdString());
        if (free > 0) {
            EXPECT_FALSE(crashes(f, command.arg(free)));
        }
        EXPECT_TRUE(crashes(f, command.arg(free + 1)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Whereabouts, FreeDistance,
    testing::Values(FreeCase{{200, 900}, 90, {}}, FreeCase{{200, 500}, 270, {}},
                    FreeCase{{200, 700}, 0, {}}, FreeCase{{200, 700}, 180, {}},
                    FreeCase{{200, 700}, 45, {}}, FreeCase{{200, 700}, 135, {}},
                    FreeCase{{200, 600}, 75, {}}, FreeCase{{200, 600}, 105, {}},
                    FreeCase{{200, 600}, 15, {}}, FreeCase{{200, 600}, 330, {}},
                    // A band across the way ahead, and a thin post a long move would skip over
                    // between two of its drawn frames: it still counts.
                    FreeCase{{200, 900}, 90, QRect(20, 500, 360, 10)},
                    FreeCase{{200, 900}, 90, QRect(150, 400, 100, 2)}),
    caseIndex);

TEST(Whereabouts, TheSidesAreTheRoomBesideTheOutline)
{
    Fixture f;
    const probes::ProbeSet p = probes::lookup(probes::memoLines(), 90);
    int left = 1000, right = 0, top = 1000;
    for (const QPoint &q : p) {
        left = std::min(left, q.x());
        right = std::max(right, q.x());
        top = std::min(top, q.y());
    }
    const QPoint origin(200 - 42, 900 - 64); // the 84 × 128 picture centred on (200, 900)
    const whereabouts::Report r = measureAtStart(f, {200, 900}, 90, false);
    // The road is x 20 … 379, y 20 …: the outline may slide until a probe stands on x 19 or
    // x 380.
    EXPECT_EQ(r.left, origin.x() + left - 20);
    EXPECT_EQ(r.right, 379 - (origin.x() + right));
    EXPECT_EQ(r.ahead, origin.y() + top - 20);

    // Turned to the right, the truck's left is up the screen.
    f.fill(QRect(20, 20, 360, 700), wall);
    const whereabouts::Report turned = measureAtStart(f, {200, 900}, 0, false);
    const QSize size = rotatedTruckSize(0);
    int topAt0 = 1000;
    for (const QPoint &q : probes::lookup(probes::memoLines(), 0))
        topAt0 = std::min(topAt0, q.y());
    EXPECT_EQ(turned.left, 900 - size.height() / 2 + topAt0 - 720);
}

TEST(Whereabouts, AgainstAWallTheRestOfTheTruckIsMeasured)
{
    // Where a crash leaves it: the front probes a few pixels into the band.
    Fixture f;
    f.fill(QRect(20, 500, 360, 10), wall);
    FixtureStage stage;
    open(stage, f, {QStringLiteral("Kör framåt(600)")});
    stage.run();
    ASSERT_TRUE(stage.runner().stats().crash);
    const UnitState &s = stage.state();
    const whereabouts::Report r =
        whereabouts::measure(f.mask, Pose{s.PX, s.PY, s.CARDIR, false}, rotatedTruckSize(s.CARDIR),
                             probes::lookup(probes::memoLines(), s.CARDIR), false);
    EXPECT_TRUE(r.against.front && !r.against.rear && !r.against.left && !r.against.right);
    EXPECT_EQ(r.ahead, 0);
    EXPECT_GT(r.behind, 300);
    EXPECT_GT(r.left, 50);
    EXPECT_GT(r.right, 50);
    EXPECT_TRUE(whereabouts::sentence(r).startsWith(QStringLiteral(
        "Lastbilen pekar uppåt (90°) och står med fronten mot en vägg. Fritt framåt 0 px")))
        << whereabouts::sentence(r).toStdString();
}

TEST(Whereabouts, TheGoalAndTheLogAreFoundWhereTheyLie)
{
    Fixture f;
    f.fill(QRect(300, 20, 80, 300), goal);    // up to the right
    f.fill(QRect(20, 950, 60, 30), logPlace); // down to the left, behind
    const whereabouts::Report r = measureAtStart(f, {200, 700}, 90, true);
    ASSERT_TRUE(r.goal && r.log);
    EXPECT_EQ(r.goal->nearest, QPoint(300, 319));
    EXPECT_EQ(r.goal->distance, 394); // √(100² + 381²)
    EXPECT_EQ(whereabouts::bearingWords(r.goal->bearing), QStringLiteral("rakt framåt"));
    EXPECT_EQ(r.log->nearest, QPoint(79, 950));
    EXPECT_EQ(whereabouts::bearingWords(r.log->bearing),
              QStringLiteral("snett bakåt till vänster"));

    // A track without a log says nothing of one; a loaded log is said to be loaded.
    EXPECT_FALSE(measureAtStart(f, {200, 700}, 90, false).log);
    whereabouts::Report loaded =
        whereabouts::measure(f.mask, Pose{200, 900, 90, true}, rotatedTruckSize(90),
                             probes::lookup(probes::memoLines(), 90), true);
    EXPECT_FALSE(loaded.log);
    EXPECT_TRUE(whereabouts::sentence(loaded).endsWith(QStringLiteral(" Stocken är lastad.")));

    // Standing in the goal.
    f.fill(QRect(20, 20, 360, 960), goal);
    const whereabouts::Report inGoal = measureAtStart(f, {200, 900}, 90, false);
    EXPECT_TRUE(inGoal.goal->wholeTruck);
    EXPECT_TRUE(whereabouts::sentence(inGoal).endsWith(QStringLiteral(" Lastbilen står i målet.")));
}

TEST(Whereabouts, TheSentenceReadsAsOne)
{
    whereabouts::Report r;
    r.pose = Pose{0, 0, 90, false};
    r.ahead = 340;
    r.behind = 120;
    r.left = 60;
    r.right = 45;
    whereabouts::Place goalPlace;
    goalPlace.distance = 820;
    goalPlace.bearing = -40;
    r.goal = goalPlace;
    r.needsLog = true;
    whereabouts::Place logPlace;
    logPlace.distance = 300;
    logPlace.bearing = 180;
    r.log = logPlace;
    EXPECT_EQ(whereabouts::sentence(r),
              QStringLiteral("Lastbilen pekar uppåt (90°). Fritt framåt 340 px, bakåt 120 px, "
                             "till vänster 60 px, till höger 45 px. Målet ligger snett framåt "
                             "till höger, 820 px bort. Stocken ligger rakt bakåt, 300 px bort."));
    logPlace.underTruck = true;
    r.log = logPlace;
    EXPECT_TRUE(whereabouts::sentence(r).endsWith(
        QStringLiteral(" Lastbilen står vid stocken och kan lasta den.")));
}

TEST(Whereabouts, DirectionsInWords)
{
    const std::pair<int, const char *> headings[] = {
        {0, "åt höger"},
        {90, "uppåt"},
        {135, "snett uppåt åt vänster"},
        {270, "nedåt"},
        {315, "snett nedåt åt höger"},
        {75, "ungefär uppåt"},
        {60, "ungefär snett uppåt åt höger"},
        {345, "ungefär åt höger"},
    };
    for (const auto &[heading, words] : headings)
        EXPECT_EQ(whereabouts::headingWords(heading), QString::fromUtf8(words)) << heading;

    const std::pair<int, const char *> bearings[] = {
        {0, "rakt framåt"},
        {22, "rakt framåt"},
        {23, "snett framåt till vänster"},
        {-45, "snett framåt till höger"},
        {90, "till vänster"},
        {-100, "till höger"},
        {135, "snett bakåt till vänster"},
        {-150, "snett bakåt till höger"},
        {170, "rakt bakåt"},
        {180, "rakt bakåt"},
    };
    for (const auto &[bearing, words] : bearings)
        EXPECT_EQ(whereabouts::bearingWords(bearing), QString::fromUtf8(words)) << bearing;
}

} // namespace
