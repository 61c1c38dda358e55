#include "core/course/course.h"
#include "core/course/courseunlock.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Kind = CourseUnlock::Kind;

const QDate today(2026, 12, 18);

CourseTrack own(const QString &name, CourseUnlock unlock, std::optional<QDate> opens = {})
{
    CourseTrack t;
    t.member = name + u".kvbana"_s;
    t.name = name;
    t.unlock = unlock;
    t.opens = opens;
    return t;
}

/// Eight tracks with every kind of rule: the term of a class.
Course term()
{
    Course c;
    c.id = u"0123456789abcdef0123456789abcdef"_s;
    c.name = u"Höstterminen"_s;
    c.tracks = {
        own(u"Skolgården"_s, {Kind::Previous, 0}),
        own(u"Parkeringen"_s, {Kind::Previous, 0}),
        course::builtinTrack(3, {Kind::Open, 0}),
        own(u"Bron"_s, {Kind::Stars, 6}),
        own(u"Hamnen"_s, {Kind::Open, 0}, QDate(2027, 1, 12)),
        own(u"Skogen"_s, {Kind::Previous, 0}, QDate(2026, 12, 24)),
        own(u"Stationen"_s, {Kind::Stars, 1}),
        course::builtinTrack(10, {Kind::Previous, 0}),
    };
    return c;
}

struct Case
{
    const char *name;
    QList<CourseTrackProgress> progress;
    QDate today;
    QStringList reasons; ///< for each track: empty when open
    QString progressText;
    int furthestOpen;
};

const QString prev1 = u"låst: klara Skolgården först"_s;
const QString six = u"låst: 6 stjärnor behövs"_s;
const QString one = u"låst: 1 stjärna behövs"_s;
const QString jan12 = u"öppnas 12 januari 2027"_s;
const QString dec24 = u"öppnas 24 december"_s;
const QString stationFirst = u"låst: klara Stationen först"_s;

const Case cases[] = {
    // Nothing done: the first track ("previous", with nothing before it) and the open one.
    {"nothing_done",
     {},
     today,
     {{}, prev1, {}, six, jan12, dec24, one, stationFirst},
     u"0 av 8 banor klara"_s,
     2},
    // A finish without stars opens the next by "previous", but no star rule.
    {"first_reached_no_stars",
     {{true, 0}},
     today,
     {{}, {}, {}, six, jan12, dec24, one, stationFirst},
     u"1 av 8 banor klara"_s,
     2},
    // Stars are counted over every track before, whatever opened them.
    {"five_stars_not_six",
     {{true, 2}, {true, 1}, {true, 2}},
     today,
     {{}, {}, {}, six, jan12, dec24, {}, stationFirst},
     u"3 av 8 banor klara"_s,
     6},
    {"six_stars",
     {{true, 3}, {false, 0}, {true, 3}},
     today,
     {{}, {}, {}, {}, jan12, dec24, {}, stationFirst},
     u"2 av 8 banor klara"_s,
     6},
    // Stars beyond three on a track do not count more than three.
    {"stars_counted_at_most_three",
     {{true, 9}, {true, 2}},
     today,
     {{}, {}, {}, six, jan12, dec24, {}, stationFirst},
     u"2 av 8 banor klara"_s,
     6},
    // A track whose day has not come shows its day, even when its rule holds.
    {"day_before_the_date",
     {{true, 3}, {true, 3}, {true, 3}, {true, 3}, {true, 3}, {true, 3}, {true, 3}},
     QDate(2026, 12, 23),
     {{}, {}, {}, {}, jan12, u"öppnas 24 december"_s, {}, {}},
     u"7 av 8 banor klara"_s,
     7},
    // On the day itself it opens; the rule then decides.
    {"on_the_date",
     {{true, 3}, {true, 3}, {true, 3}, {true, 3}, {false, 0}},
     QDate(2027, 1, 12),
     {{}, {}, {}, {}, {}, u"låst: klara Hamnen först"_s, {}, stationFirst},
     u"4 av 8 banor klara"_s,
     6},
    // In the new year the date of this year is given without its year.
    {"year_left_out_in_its_own_year",
     {},
     QDate(2027, 1, 2),
     {{}, prev1, {}, six, u"öppnas 12 januari"_s, u"låst: klara Hamnen först"_s, one, stationFirst},
     u"0 av 8 banor klara"_s,
     2},
    // Progress past the course's length is not read; all done is all open.
    {"all_done",
     {{true, 3},
      {true, 3},
      {true, 3},
      {true, 3},
      {true, 3},
      {true, 3},
      {true, 3},
      {true, 3},
      {true, 3}},
     QDate(2027, 6, 1),
     {{}, {}, {}, {}, {}, {}, {}, {}},
     u"8 av 8 banor klara"_s,
     7},
};

class Unlock : public testing::TestWithParam<Case>
{
};

TEST_P(Unlock, SaysWhatIsOpenAndWhy)
{
    const Case &c = GetParam();
    const CourseStanding s = courseunlock::standing(term(), c.progress, c.today);
    ASSERT_EQ(s.tracks.size(), 8);
    for (qsizetype i = 0; i < 8; ++i) {
        EXPECT_EQ(s.tracks[i].open, c.reasons[i].isEmpty()) << "track " << i;
        EXPECT_EQ(s.tracks[i].reason.toStdString(), c.reasons[i].toStdString()) << "track " << i;
    }
    EXPECT_EQ(s.progressText.toStdString(), c.progressText.toStdString());
    EXPECT_EQ(s.furthestOpen, c.furthestOpen);
}

std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Course, Unlock, testing::ValuesIn(cases), caseName);

TEST(CourseUnlock, ACourseOfOneTrack)
{
    Course c;
    c.tracks = {own(u"Skolgården"_s, {Kind::Previous, 0})};
    CourseStanding s = courseunlock::standing(c, {}, today);
    EXPECT_EQ(s.tracks, (QList<CourseTrackLock>{{true, {}}}));
    EXPECT_EQ(s.progressText, u"0 av 1 bana klar"_s);
    EXPECT_EQ(s.furthestOpen, 0);
    EXPECT_EQ(courseunlock::standing(c, {{true, 1}}, today).progressText, u"1 av 1 bana klar"_s);

    // Its only track locked by its day: nothing is open.
    c.tracks[0].opens = QDate(2027, 3, 1);
    s = courseunlock::standing(c, {}, today);
    EXPECT_EQ(s.tracks, (QList<CourseTrackLock>{{false, u"öppnas 1 mars 2027"_s}}));
    EXPECT_EQ(s.furthestOpen, -1);
}

TEST(CourseUnlock, FortyTracksEachOpenedByTheOneBefore)
{
    Course c;
    for (int i = 1; i <= 40; ++i)
        c.tracks.append(own(u"Bana %1"_s.arg(i), {Kind::Previous, 0}));
    QList<CourseTrackProgress> progress(25, {true, 1});
    const CourseStanding s = courseunlock::standing(c, progress, today);
    ASSERT_EQ(s.tracks.size(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(s.tracks[i].open, i <= 25) << i;
    EXPECT_EQ(s.tracks[26].reason, u"låst: klara Bana 26 först"_s);
    EXPECT_EQ(s.tracks[39].reason, u"låst: klara Bana 39 först"_s);
    EXPECT_EQ(s.progressText, u"25 av 40 banor klara"_s);
    EXPECT_EQ(s.furthestOpen, 25);

    // The last of forty by stars: 3 × 39 is every star there is before it.
    c.tracks[39].unlock = {Kind::Stars, 117};
    progress = QList<CourseTrackProgress>(39, {true, 3});
    EXPECT_TRUE(courseunlock::standing(c, progress, today).tracks[39].open);
    progress[38].stars = 2;
    EXPECT_EQ(courseunlock::standing(c, progress, today).tracks[39].reason,
              u"låst: 117 stjärnor behövs"_s);
}

TEST(CourseUnlock, EveryMonthHasItsSwedishName)
{
    const QStringList months{u"januari"_s,   u"februari"_s, u"mars"_s,     u"april"_s,
                             u"maj"_s,       u"juni"_s,     u"juli"_s,     u"augusti"_s,
                             u"september"_s, u"oktober"_s,  u"november"_s, u"december"_s};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(courseunlock::dayText(QDate(2026, m, 1), today), u"1 "_s + months[m - 1]);
    EXPECT_EQ(courseunlock::dayText(QDate(2025, 12, 31), today), u"31 december 2025"_s);
}

TEST(CourseUnlock, TheBuiltInCourseOpensEachTrackByTheOneBefore)
{
    const Course c = course::builtinCourse();
    ASSERT_EQ(c.tracks.size(), 10);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(c.tracks[n - 1].builtin, n);
        EXPECT_EQ(c.tracks[n - 1].name, u"Bana %1"_s.arg(n));
        EXPECT_EQ(c.tracks[n - 1].unlock.kind, Kind::Previous);
        EXPECT_FALSE(c.tracks[n - 1].opens);
    }
    EXPECT_EQ(c.id.size(), 32);
    EXPECT_EQ(course::builtinCourse().id, c.id) << "the same on every call";

    const CourseStanding s = courseunlock::standing(c, {{true, 2}, {true, 0}}, today);
    EXPECT_EQ(s.furthestOpen, 2);
    EXPECT_EQ(s.tracks[3].reason, u"låst: klara Bana 3 först"_s);
    EXPECT_EQ(s.progressText, u"2 av 10 banor klara"_s);
}

} // namespace
