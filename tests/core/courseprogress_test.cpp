#include "core/course/courseprogress.h"

#include <gtest/gtest.h>

// Readable failures for the menu texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace Qt::StringLiterals;

namespace {

using Kind = CourseUnlock::Kind;

const QDate today(2026, 12, 18);

CourseTrack own(const QString &name, const QString &identity, CourseUnlock unlock)
{
    CourseTrack t;
    t.member = name + u".kvbana"_s;
    t.name = name;
    t.identity = identity;
    t.unlock = unlock;
    return t;
}

/// Built-in track 2, an own track, built-in track 5 opened by the one before it, and an own
/// track opened by three stars.
Course small()
{
    Course c;
    c.id = u"0123456789abcdef0123456789abcdef"_s;
    c.name = u"Vår & höst"_s;
    c.tracks = {course::builtinTrack(2, {Kind::Open, 0}),
                own(u"Skolgården"_s, u"aaaa"_s, {Kind::Previous, 0}),
                course::builtinTrack(5, {Kind::Previous, 0}),
                own(u"R&D"_s, u"bbbb"_s, {Kind::Stars, 3})};
    return c;
}

/// Work where the own tracks sit in the work in another order than in the course, and another
/// track file's work lies between them.
Workspace work(int starsOn2, int starsOnSchoolyard, int starsOn5)
{
    Workspace w;
    w.RESARR[2].STARS = starsOn2;
    w.RESARR[5].STARS = starsOn5;
    w.RESARR[3].STARS = 3; // not in the course: counts for nothing
    w.own = {{u"bbbb"_s, u"v1"_s, u"R&D"_s, {}, {}},
             {u"cccc"_s, u"v1"_s, u"Annan"_s, {4, 0, 3}, {}},
             {u"aaaa"_s, u"v1"_s, u"Skolgården"_s, {1, 0, starsOnSchoolyard}, {}}};
    return w;
}

// The work on each track, found by its number or its identity, gives what is reached, what is
// open, the menu and the line the window shows.
TEST(CourseProgress, WorkGivesLocksMenuAndProgress)
{
    const struct
    {
        int on2, onSchoolyard, on5;
        int reached;
        QStringList menu; ///< a locked one's text with its reason
        QString status;
    } cases[] = {
        {0,
         0,
         0,
         0,
         {u"Bana 2"_s, u"Skolgården (låst: klara Bana 2 först)"_s,
          u"Bana 5 (låst: klara Skolgården först)"_s, u"R&&D (låst: 3 stjärnor behövs)"_s},
         u"Vår & höst: 0 av 4 banor klara"_s},
        {2,
         0,
         0,
         1,
         {u"Bana 2"_s, u"Skolgården"_s, u"Bana 5 (låst: klara Skolgården först)"_s,
          u"R&&D (låst: 3 stjärnor behövs)"_s},
         u"Vår & höst: 1 av 4 banor klara"_s},
        // Reached out of order: the stars so far still fall short of three.
        {0,
         1,
         0,
         1,
         {u"Bana 2"_s, u"Skolgården (låst: klara Bana 2 först)"_s, u"Bana 5"_s,
          u"R&&D (låst: 3 stjärnor behövs)"_s},
         u"Vår & höst: 1 av 4 banor klara"_s},
        {2,
         1,
         0,
         2,
         {u"Bana 2"_s, u"Skolgården"_s, u"Bana 5"_s, u"R&&D"_s},
         u"Vår & höst: 2 av 4 banor klara"_s},
        {3,
         3,
         3,
         3,
         {u"Bana 2"_s, u"Skolgården"_s, u"Bana 5"_s, u"R&&D"_s},
         u"Vår & höst: 3 av 4 banor klara"_s},
    };
    const Course c = small();
    for (const auto &k : cases) {
        const CourseStanding s = courseunlock::standing(
            c, courseprogress::progress(c, work(k.on2, k.onSchoolyard, k.on5)), today);
        EXPECT_EQ(s.reached, k.reached) << k.on2 << k.onSchoolyard << k.on5;
        QStringList texts;
        for (const courseprogress::MenuEntry &e : courseprogress::menu(c, s)) {
            texts << e.text;
            EXPECT_EQ(e.enabled, !e.text.contains(u"låst"_s)) << e.text.toStdString();
        }
        EXPECT_EQ(texts, k.menu);
        EXPECT_EQ(courseprogress::statusText(c, s), k.status);
    }
}

// The track on view is found in the course by its slot; the next one is offered only when it
// is open, and after the last none.
TEST(CourseProgress, TrackOnViewAndTheNextOne)
{
    const Course c = small();
    const Workspace w = work(2, 0, 0);
    const CourseStanding s = courseunlock::standing(c, courseprogress::progress(c, w), today);
    const int ownSlot = Workspace::trackCount + 1;
    const struct
    {
        int slot;
        std::optional<int> index, next;
    } cases[] = {
        {2, 0, 1},                       // built-in 2, then the schoolyard
        {ownSlot + 2, 1, std::nullopt},  // the schoolyard: track 5 is locked until it is done
        {5, 2, std::nullopt},            // track 5: the stars track is locked
        {ownSlot, 3, std::nullopt},      // the last track
        {3, std::nullopt, std::nullopt}, // a built-in track the course has not
        {ownSlot + 1, std::nullopt, std::nullopt}, // another track file's track
        {ownSlot + 3, std::nullopt, std::nullopt}, // no track
        {0, std::nullopt, std::nullopt},
    };
    for (const auto &k : cases) {
        const auto index = courseprogress::indexOf(c, w, k.slot);
        EXPECT_EQ(index, k.index) << k.slot;
        EXPECT_EQ(index ? courseprogress::next(s, *index) : std::nullopt, k.next) << k.slot;
    }
    const CourseStanding done =
        courseunlock::standing(c, courseprogress::progress(c, work(2, 1, 0)), today);
    EXPECT_EQ(courseprogress::next(done, 1), 2);
}

} // namespace
