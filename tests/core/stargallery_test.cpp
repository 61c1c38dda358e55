#include "core/progress/stargallery.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <limits>
#include <utility>

using namespace stargallery;

namespace {

/// Answers from a script and records every range it was asked for.
class ScriptedRandom final : public StarRandom
{
public:
    explicit ScriptedRandom(std::deque<int> answers) : answers_(std::move(answers)) {}
    int below(int n) override
    {
        // Noted before the script is looked at, so the list of ranges also shows the draw for
        // which no answer was left.
        asked.push_back(n);
        if (answers_.empty()) {
            // Marks the test as failed but goes on with 0, since a function that returns int
            // cannot leave through a fatal assertion.
            ADD_FAILURE() << "script ran out";
            return 0;
        }
        const int value = answers_.front();
        answers_.pop_front();
        EXPECT_LT(value, n);
        return value;
    }
    std::vector<int> asked;
    // True once every scripted answer was used. Together with the failure on an empty script it
    // shows that the code drew exactly as often as expected.
    bool finished() const { return answers_.empty(); }

private:
    std::deque<int> answers_;
};

// Passes each draw on unchanged, so it places stars just as the seeded source would. The draws one
// star took are the difference between two readings of calls.
class CountingRandom final : public StarRandom
{
public:
    explicit CountingRandom(quint64 seed) : inner_(seed) {}
    int below(int n) override
    {
        ++calls;
        return inner_.below(n);
    }
    int calls = 0;

private:
    SeededStarRandom inner_;
};

constexpr QSize designArea(581, 577);

QRect centredCaption(QSize area)
{
    // On the design area this puts the caption's corner at (125, 270). On an area smaller than the
    // caption the corner is negative.
    const QSize size(330, 37); // about "DU HAR 12 STJÄRNOR" in 32-pixel letters
    return {centred(area, size), size};
}

TEST(StarGallery, TotalClampsEveryTrack)
{
    constexpr qint32 big = std::numeric_limits<qint32>::max();
    constexpr qint32 low = std::numeric_limits<qint32>::min();
    // Each track counts from 0 to 3 before the sum is taken: 5, -2 and 3 give 3 + 0 + 3 = 6.
    // Adding first would overflow on the row of largest values.
    const struct
    {
        std::array<qint32, 10> stars;
        int total;
    } cases[] = {
        {{}, 0},
        {{1, 2, 3, 0, 0, 0, 0, 0, 0, 1}, 7},
        {{5, -2, 3, 0, 0, 0, 0, 0, 0, 0}, 6},
        {{3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 30},
        {{big, big, big, big, big, big, big, big, big, big}, 30},
        {{low, big, low, 1, low, low, low, low, low, low}, 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(starTotal(c.stars), c.total) << c.stars[0] << " " << c.stars[1];
}

TEST(StarGallery, CaptionAndCentre)
{
    EXPECT_EQ(caption(0), QStringLiteral("DU HAR INGA STJÄRNOR"));
    EXPECT_EQ(caption(-3), QStringLiteral("DU HAR INGA STJÄRNOR"));
    EXPECT_EQ(caption(1), QStringLiteral("DU HAR 1 STJÄRNOR"));
    EXPECT_EQ(caption(12), QStringLiteral("DU HAR 12 STJÄRNOR"));

    EXPECT_EQ(centred(designArea, QSize(331, 37)), QPoint(125, 270));
    // Each side is halved by itself and rounded down: 50 - 10 = 40 and 25 - 5 = 20. Halving the
    // difference would give 39 and 19.
    EXPECT_EQ(centred(QSize(100, 50), QSize(21, 11)), QPoint(40, 20)); // not (100 - 21) div 2
}

TEST(StarGallery, TooCloseIsStrictAndLooksAtTheCaptionsLeftEdgeOnly)
{
    // Area 800 × 800: a star keeps 100 pixels away each way.
    const QSize area(800, 800);
    const std::array<QPoint, 1> earlier{QPoint(300, 300)};
    const QRect cap(500, 600, 200, 40); // near it: 400 < left < 600, 500 < top < 740
    // A star is too close only if both distances are under 100, so (399, 399) is close and (400,
    // 300) is not. The caption's zone reaches 100 left and right of its left edge, 500, but covers
    // its whole height. That is why (650, 620), which lies on the caption, counts as free.
    const struct
    {
        QPoint candidate;
        bool close;
    } cases[] = {
        {{399, 399}, true},  {{201, 201}, true},  {{400, 300}, false}, {{200, 300}, false},
        {{300, 400}, false}, {{300, 200}, false}, {{401, 501}, true},  {{599, 739}, true},
        {{599, 740}, false}, {{599, 500}, false}, {{400, 600}, false}, {{650, 620}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tooClose(area, c.candidate, earlier, cap), c.close)
            << c.candidate.x() << "," << c.candidate.y();
}

TEST(StarGallery, DrawsSizeThenCandidatesThenPause)
{
    // Area 800 × 800: size Random(80) + 40; with side 42 candidates are Random(716) + 21.
    ScriptedRandom random({2, 579, 579, 100, 100, 123});
    const QRect cap(600, 600, 100, 40);
    const PlacedStar star = placeNext(QSize(800, 800), cap, {}, random);
    // The first candidate (600, 600) lies on the caption; the second is free.
    EXPECT_EQ(star.rect, QRect(121, 121, 42, 42));
    EXPECT_EQ(star.pauseMs, 323);
    // The range 716 is 800 less twice the side of 42, and half the side is added to each draw. The
    // corner is thus at most 736, and the star ends inside the area.
    EXPECT_EQ(random.asked, (std::vector<int>{80, 716, 716, 716, 716, 300}));
}

TEST(StarGallery, WithoutAFreePlaceTakesTheFarthestCandidate)
{
    // Every candidate lands within 100 pixels of the star at (300, 300); the caption is far.
    const std::array<QPoint, 1> earlier{QPoint(300, 300)};
    std::deque<int> script{0}; // side 40, candidates Random(720) + 20
    for (int i = 0; i < maxCandidates; ++i) {
        // Both offsets stay between -40 and 40, so these candidates are nearer to the earlier star
        // than the two special ones.
        QPoint at(300 + (i * 7) % 81 - 40, 300 + (i * 13) % 81 - 40);
        // 95 away on both axes is still under 100, so this place is blocked too, but it is the
        // farthest. The tie with number 180 shows that the first of equals is kept; both need
        // maxCandidates to be above 180.
        if (i == 150)
            at = {395, 205};
        if (i == 180)
            at = {205, 395}; // as far away, but tried later
        // Takes off the 20 that the placement adds to each draw.
        script.push_back(at.x() - 20);
        script.push_back(at.y() - 20);
    }
    script.push_back(299);
    ScriptedRandom random(script);

    const PlacedStar star = placeNext(QSize(800, 800), QRect(600, 40, 150, 40), earlier, random);
    EXPECT_EQ(star.rect, QRect(395, 205, 40, 40));
    EXPECT_EQ(star.pauseMs, 499);
    EXPECT_TRUE(random.finished());
}

void expectApart(QPoint a, QPoint b, const char *what)
{
    // Being 72 apart on one axis is enough. 581 / 8 and 577 / 8 both round down to 72, as 800 / 8
    // gives the 100 of the tests above.
    EXPECT_FALSE(std::abs(a.x() - b.x()) < 72 && std::abs(a.y() - b.y()) < 72)
        << what << " (" << a.x() << "," << a.y() << ") (" << b.x() << "," << b.y() << ")";
}

TEST(StarGallery, TwelveStarsKeepApartOnTheDesignArea)
{
    const QRect cap = centredCaption(designArea);
    for (quint64 seed = 1; seed <= 20; ++seed) {
        SeededStarRandom random(seed);
        const auto stars = planStars(designArea, cap, 12, random);
        ASSERT_EQ(stars.size(), 12u);
        for (std::size_t i = 0; i < stars.size(); ++i) {
            const QRect r = stars[i].rect;
            EXPECT_EQ(r.width(), r.height());
            EXPECT_GE(r.width(), 28);
            EXPECT_LE(r.width(), 85);
            EXPECT_TRUE(QRect(QPoint(0, 0), designArea).contains(r)) << seed;
            EXPECT_GE(stars[i].pauseMs, 200);
            EXPECT_LE(stars[i].pauseMs, 499);
            for (std::size_t j = 0; j < i; ++j)
                expectApart(r.topLeft(), stars[j].rect.topLeft(), "stars");
            // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge:
            // 306 + 1 + 72 = 379.
            EXPECT_FALSE(cap.left() - 72 < r.left() && r.left() < cap.left() + 72 &&
                         cap.top() - 72 < r.top() && r.top() < cap.bottom() + 1 + 72)
                << "caption, seed " << seed;
        }
    }

    // Two sources with the same seed must give equal plans, down to sizes and pauses, and another
    // seed a different one.
    SeededStarRandom a(7), b(7), c(8);
    const auto planA = planStars(designArea, cap, 12, a);
    EXPECT_EQ(planA, planStars(designArea, cap, 12, b));
    EXPECT_NE(planA, planStars(designArea, cap, 12, c));
}

TEST(StarGallery, ThirtyStarsEndWithinTheCandidateBound)
{
    // Size and pause take one draw each, every candidate two.
    constexpr int mostDraws = 2 + 2 * maxCandidates;
    const QRect cap = centredCaption(designArea);
    CountingRandom random(1);
    std::vector<QPoint> corners;
    int starsAtTheBound = 0;
    for (int i = 0; i < maxStars; ++i) {
        const int before = random.calls;
        // The argument is worked out before the corner is appended, so a star is compared with the
        // earlier stars and not with itself.
        corners.push_back(placeNext(designArea, cap, corners, random).rect.topLeft());
        const int draws = random.calls - before;
        EXPECT_LE(draws, mostDraws) << "star " << i + 1;
        // Adds 1 for a star that used up all its candidates.
        starsAtTheBound += draws == mostDraws;
    }
    EXPECT_GT(starsAtTheBound, 0); // the free places did run out

    CountingRandom again(1);
    // A request beyond maxStars is cut down to it.
    EXPECT_EQ(planStars(designArea, cap, 1000, again).size(), std::size_t(maxStars));
}

TEST(StarGallery, TinyAreasDoNotBreakThePlacement)
{
    SeededStarRandom random(3);
    // A range of zero or less answers 0, so an area too small to leave room for a star still gets
    // an answer for each draw.
    EXPECT_EQ(random.below(0), 0);
    EXPECT_EQ(random.below(-5), 0);
    EXPECT_EQ(random.below(1), 0);

    // The caption is larger than all of these areas and starts at negative coordinates. The full
    // number of stars must still come out, with no negative corner or width.
    for (const QSize area : {QSize(0, 0), QSize(1, 1), QSize(10, 10), QSize(30, 4), QSize(4, 30)}) {
        const auto stars = planStars(area, centredCaption(area), maxStars, random);
        ASSERT_EQ(stars.size(), std::size_t(maxStars));
        for (const PlacedStar &s : stars) {
            EXPECT_GE(s.rect.width(), 0);
            EXPECT_GE(s.rect.left(), 0);
            EXPECT_GE(s.rect.top(), 0);
            EXPECT_GE(s.pauseMs, 200);
        }
    }
    EXPECT_TRUE(planStars(designArea, QRect(), 0, random).empty());
}

} // namespace
