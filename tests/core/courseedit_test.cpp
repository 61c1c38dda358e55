/*
 * Edits courses in memory and checks what each edit answers, what it leaves behind and that the
 * result can still be saved. Most edits stand in a table: each starts from the same course of
 * three tracks, and the course afterwards is compared as short texts, one a track. Separate tests
 * take the limits on tracks, stars and text lengths, the refusals to save and the texts shown for
 * the rules. The last test uses real files, from a track file through a course track to a saved
 * course that is read back.
 */
#include "core/course/courseedit.h"
#include "core/course/coursefileopen.h"
#include "core/course/coursetrackfile.h"
#include "core/files/randomid.h"
#include "core/track/trackfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Kind = CourseUnlock::Kind;

// The bytes are no real track file, which is enough for edits in memory. The member name is left
// empty, since adding the track to a course is what gives it one.
CourseTrack own(const QString &name, const QString &identity)
{
    CourseTrack t;
    t.name = name;
    t.identity = identity;
    t.file = "bytes of " + name.toUtf8();
    return t;
}

const QString gardenId = QString(32, u'a');

/// Built-in track 2, "Skolgården" asking for 3 stars, built-in track 5: as the editor makes it.
Course base()
{
    // The rule is set last because it is addressed by position and limited by the tracks before
    // it. With one track before it, 3 stars is the most Skolgården can ask for.
    Course c = courseedit::make();
    courseedit::setName(c, u"Vårterminen"_s);
    courseedit::add(c, course::builtinTrack(2));
    courseedit::add(c, own(u"Skolgården"_s, gardenId));
    courseedit::add(c, course::builtinTrack(5));
    courseedit::setUnlock(c, 1, {Kind::Stars, 3});
    return c;
}

/// Each track in one word: its name, its rule ("open", "prev", "*N") and its day.
QStringList shape(const Course &c)
{
    QStringList out;
    for (const CourseTrack &t : c.tracks) {
        // An own track also shows its member name, so the table catches a wrong or clashing one.
        QString s = t.isBuiltin() ? t.name : u"%1 [%2]"_s.arg(t.name, t.member);
        switch (t.unlock.kind) {
        case Kind::Open:
            s += u" open"_s;
            break;
        case Kind::Previous:
            s += u" prev"_s;
            break;
        case Kind::Stars:
            s += u" *%1"_s.arg(t.unlock.stars);
            break;
        }
        if (t.opens)
            s += u" @"_s + t.opens->toString(Qt::ISODate);
        out << s;
    }
    return out;
}

// The base course as shape() tells it. It must be defined above the table, which copies it while
// the file's constants are being set up in order.
const QStringList unchanged{u"Bana 2 prev"_s, u"Skolgården [Skolgården.kvbana] *3"_s,
                            u"Bana 5 prev"_s};

struct Case
{
    const char *name;
    /// The edit; what it said (a refusal, or "false" for an edit that did nothing).
    std::function<QString(Course &)> edit;
    // Empty when the edit was made.
    QString said;
    QStringList after;
};

// Turns the yes or no of some edits into the text that others give, so that both kinds fit one
// table.
QString done(bool changed)
{
    return changed ? QString() : u"false"_s;
}

// Each row gets a fresh base course, so rows do not depend on each other. Edits that are refused
// or change nothing must leave the course as it was, such as a move to its own place, an index out
// of range or 30 February, which is no valid date.
const Case cases[] = {
    {"add_builtin_at_the_end",
     [](Course &c) { return courseedit::add(c, course::builtinTrack(7)); },
     {},
     unchanged + QStringList{u"Bana 7 prev"_s}},
    {"add_a_builtin_twice",
     [](Course &c) {
         // The rule differs from the one in the course, but the track number alone makes it a
         // duplicate.
         return courseedit::add(c, course::builtinTrack(2, {Kind::Open, 0}));
     },
     u"Bana 2 finns redan i kursen."_s, unchanged},
    {"add_an_own_track_twice",
     [](Course &c) { return courseedit::add(c, own(u"Skolgården"_s, gardenId)); },
     u"Banan \"Skolgården\" finns redan i kursen."_s, unchanged},
    {"add_an_own_track_renamed",
     [](Course &c) { return courseedit::add(c, own(u"Gården"_s, gardenId)); },
     u"Banan \"Gården\" finns redan i kursen, som \"Skolgården\"."_s, unchanged},
    {"add_another_track_of_one_name_gets_its_own_member",
     [](Course &c) { return courseedit::add(c, own(u"SKOLGÅRDEN"_s, QString(32, u'b'))); },
     {},
     unchanged + QStringList{u"SKOLGÅRDEN [SKOLGÅRDEN (2).kvbana] prev"_s}},
    {"move_a_star_rule_first_opens_it",
     [](Course &c) { return done(courseedit::move(c, 1, 0)); },
     {},
     {u"Skolgården [Skolgården.kvbana] open"_s, u"Bana 2 prev"_s, u"Bana 5 prev"_s}},
    {"move_down_keeps_the_stars",
     [](Course &c) { return done(courseedit::move(c, 1, 2)); },
     {},
     {u"Bana 2 prev"_s, u"Bana 5 prev"_s, u"Skolgården [Skolgården.kvbana] *3"_s}},
    {"move_up_asks_for_what_the_tracks_before_give",
     [](Course &c) {
         // At the end Skolgården has two tracks before it and may ask for 6 stars. Moved back to
         // the middle it has one, so its 6 is lowered to 3.
         courseedit::move(c, 1, 2);
         courseedit::setUnlock(c, 2, {Kind::Stars, 6});
         return done(courseedit::move(c, 2, 1));
     },
     {},
     {u"Bana 2 prev"_s, u"Skolgården [Skolgården.kvbana] *3"_s, u"Bana 5 prev"_s}},
    {"move_to_where_it_stands", [](Course &c) { return done(courseedit::move(c, 1, 1)); },
     u"false"_s, unchanged},
    {"move_past_the_end", [](Course &c) { return done(courseedit::move(c, 2, 3)); }, u"false"_s,
     unchanged},
    {"remove_the_first",
     [](Course &c) { return done(courseedit::remove(c, 0)); },
     {},
     {u"Skolgården [Skolgården.kvbana] open"_s, u"Bana 5 prev"_s}},
    {"remove_out_of_range", [](Course &c) { return done(courseedit::remove(c, -1)); }, u"false"_s,
     unchanged},
    {"stars_on_the_first",
     [](Course &c) {
         // No track comes before the first one to give stars, so the rule is turned down and not
         // cut to 0.
         return done(courseedit::setUnlock(c, 0, {Kind::Stars, 1}));
     },
     u"false"_s, unchanged},
    {"stars_more_than_the_tracks_before_give",
     [](Course &c) {
         // Two tracks before it give at most 2 × 3 stars, so 99 becomes 6.
         return done(courseedit::setUnlock(c, 2, {Kind::Stars, 99}));
     },
     {},
     {u"Bana 2 prev"_s, u"Skolgården [Skolgården.kvbana] *3"_s, u"Bana 5 *6"_s}},
    {"stars_none",
     [](Course &c) {
         // A star rule asks for at least 1, so 0 is raised. It still counts as a change, since the
         // rule was "prev" before.
         return done(courseedit::setUnlock(c, 2, {Kind::Stars, 0}));
     },
     {},
     {u"Bana 2 prev"_s, u"Skolgården [Skolgården.kvbana] *3"_s, u"Bana 5 *1"_s}},
    {"the_same_rule_again",
     [](Course &c) {
         return done(courseedit::setUnlock(c, 1, {Kind::Stars, 3}));
     },
     u"false"_s, unchanged},
    {"open_drops_the_stars",
     [](Course &c) {
         // The 7 means nothing to an open track and is dropped. Had it been kept, the second call
         // with 0 would have been a change and not answered "false".
         courseedit::setUnlock(c, 1, {Kind::Open, 7});
         return done(courseedit::setUnlock(c, 1, {Kind::Open, 0}));
     },
     u"false"_s,
     {u"Bana 2 prev"_s, u"Skolgården [Skolgården.kvbana] open"_s, u"Bana 5 prev"_s}},
    {"a_day_then_none",
     [](Course &c) {
         // Only the second answer is compared; that the first day was set shows in the list of
         // tracks.
         courseedit::setOpens(c, 0, QDate(2027, 1, 12));
         return done(courseedit::setOpens(c, 2, QDate(2027, 2, 1)));
     },
     {},
     {u"Bana 2 prev @2027-01-12"_s, u"Skolgården [Skolgården.kvbana] *3"_s,
      u"Bana 5 prev @2027-02-01"_s}},
    {"no_day_where_there_was_none",
     [](Course &c) { return done(courseedit::setOpens(c, 0, std::nullopt)); }, u"false"_s,
     unchanged},
    {"an_invalid_day",
     [](Course &c) { return done(courseedit::setOpens(c, 0, QDate(2027, 2, 30))); }, u"false"_s,
     unchanged},
};

class CourseEdit : public ::testing::TestWithParam<Case>
{
};

TEST_P(CourseEdit, LeavesACourseTheFileHolds)
{
    const Case &c = GetParam();
    Course course = base();
    // Stops here if the base course itself is wrong, so that a failure further down is the edit's
    // own.
    ASSERT_EQ(shape(course), unchanged);
    const QString id = course.id;
    EXPECT_EQ(c.edit(course), c.said);
    EXPECT_EQ(shape(course), c.after);
    // An edited course is still the same course, so its identity must stay.
    EXPECT_EQ(course.id, id);
    EXPECT_EQ(courseedit::saveRefusal(course), QString());
}

std::string caseName(const ::testing::TestParamInfo<Case> &c)
{
    // The name becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores and wants no two alike. Hence the underscores in the table.
    return c.param.name;
}

INSTANTIATE_TEST_SUITE_P(Edits, CourseEdit, ::testing::ValuesIn(cases), caseName);

TEST(CourseEdit, HoldsFortyTracksAndNoMore)
{
    Course c = courseedit::make();
    courseedit::setName(c, u"Fyrtio"_s);
    for (int n = 1; n <= 10; ++n)
        ASSERT_EQ(courseedit::add(c, course::builtinTrack(n)), QString());
    // The number is padded with zeros to 32 digits, so the thirty tracks share a name but not an
    // identity, and none is refused as a duplicate.
    for (int n = 0; n < 30; ++n)
        ASSERT_EQ(courseedit::add(c, own(u"Bana"_s, u"%1"_s.arg(n, 32, 10, QChar(u'0')))),
                  QString());
    EXPECT_EQ(c.tracks.size(), 40);
    // The first gets no number and the second gets (2), so the thirtieth gets (30).
    EXPECT_EQ(c.tracks.last().member, u"Bana (30).kvbana"_s);
    EXPECT_EQ(courseedit::add(c, own(u"En till"_s, QString(32, u'f'))),
              u"Kursen har redan 40 banor, och fler får inte plats."_s);
    // The refused track must not have been added all the same.
    EXPECT_EQ(c.tracks.size(), 40);
    EXPECT_EQ(courseedit::saveRefusal(c), QString());
    // The last track may ask for every star the 39 before it give.
    EXPECT_TRUE(courseedit::setUnlock(c, 39, {Kind::Stars, 1000}));
    // 39 × 3 = 117, so the 1000 asked for is cut.
    EXPECT_EQ(c.tracks[39].unlock.stars, 117);
}

TEST(CourseEdit, NewCoursesHaveIdentitiesOfTheirOwn)
{
    const Course a = courseedit::make(), b = courseedit::make();
    EXPECT_TRUE(randomid::isValid(a.id));
    EXPECT_NE(a.id, b.id);
    EXPECT_TRUE(a.tracks.isEmpty());
}

TEST(CourseEdit, SaveIsRefusedWithoutANameOrTracks)
{
    struct Refusal
    {
        QString name;
        int tracks;
        QString said;
    };
    const QString noName = u"Ge kursen ett namn innan du sparar den."_s;
    // The nameless cases have a track and the trackless one has a name, so each refusal has a
    // single cause. A name of only blanks counts as none, and the last case shows that a name and
    // one track are enough.
    for (const Refusal &r : {Refusal{{}, 1, noName}, Refusal{u" \t"_s, 1, noName},
                             Refusal{u"Kurs"_s, 0,
                                     u"Lägg till minst en bana innan du sparar "
                                     u"kursen."_s},
                             Refusal{u"Kurs"_s, 1, {}}}) {
        Course c = courseedit::make();
        courseedit::setName(c, r.name);
        for (int n = 1; n <= r.tracks; ++n)
            courseedit::add(c, course::builtinTrack(n));
        EXPECT_EQ(courseedit::saveRefusal(c), r.said) << r.name.toStdString();
    }
}

TEST(CourseEdit, NameAndAuthorAreCutToWhatTheFileHolds)
{
    Course c = courseedit::make();
    // A character outside the Basic Multilingual Plane is one character, and never cut in two.
    const QString truck = u"🚚"_s;
    // The truck takes two UTF-16 units, so 4000 of them are 8000 units. A limit counted in units
    // would cut far too early.
    courseedit::setName(c, truck.repeated(4001));
    EXPECT_EQ(c.name, truck.repeated(4000));
    // The leading x shifts the pairs by one unit: x and 3999 trucks are 7999 units, and a cut at
    // 8000 would fall inside the next truck.
    courseedit::setAuthor(c, u"x"_s + truck.repeated(4000));
    EXPECT_EQ(c.author, u"x"_s + truck.repeated(3999));
    courseedit::add(c, course::builtinTrack(1));
    EXPECT_EQ(courseedit::saveRefusal(c), QString());
}

TEST(CourseEdit, UnlockTextsAsTheListShowsThem)
{
    Course c = base();
    courseedit::add(c, course::builtinTrack(9));
    courseedit::setUnlock(c, 2, {Kind::Stars, 1});
    courseedit::setUnlock(c, 3, {Kind::Open, 0});
    // The first track has the rule "prev" but no track before it, so it reads as open from the
    // start. One star takes the singular "stjärna".
    const QStringList texts{u"Öppen från början"_s, u"Vid minst 3 stjärnor"_s,
                            u"Vid minst 1 stjärna"_s, u"Öppen från början"_s};
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_EQ(courseedit::unlockText(c, i), texts[i]) << i;
    courseedit::setUnlock(c, 1, {Kind::Previous, 0});
    EXPECT_EQ(courseedit::unlockText(c, 1), u"När banan före är klar"_s);
}

/// A track of 16 × 12 with its goal in reach.
TrackData tinyTrack(const QString &name)
{
    // Picture and mask have the same size. The mask is white except for one pure green pixel, the
    // goal, at 12, 2.
    TrackData t;
    t.name = name;
    t.picture = QImage(16, 12, QImage::Format_RGB32);
    t.picture.fill(qRgb(90, 160, 90));
    t.mask = QImage(16, 12, QImage::Format_RGB32);
    t.mask.fill(Qt::white);
    t.mask.setPixel(12, 2, qRgb(0, 255, 0));
    t.start = QPoint(3, 6);
    t.gold = 3;
    return t;
}

// Follows one track from its file into a course and back from disk, with the files that must be
// refused in between.
TEST(CourseTrackFile, TakesAFinishedTrackFileAsItIs)
{
    QTemporaryDir dir;
    // The file is closed when the lambda returns, so its bytes are written out before anything
    // reads the path.
    const auto put = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const TrackData garden = tinyTrack(u"Skolgården"_s);
    const QByteArray gardenFile = trackfile::write(garden);
    TrackData draft = tinyTrack(u"Halvfärdig"_s);
    draft.draft = true;

    auto read = coursetrackfile::read(put(u"garden.kvbana"_s, gardenFile));
    // The text after << is evaluated only when the check fails, and then the variant does hold a
    // string.
    ASSERT_TRUE(std::holds_alternative<CourseTrack>(read)) << std::get<QString>(read).toStdString();
    const CourseTrack &t = std::get<CourseTrack>(read);
    EXPECT_EQ(t.name, garden.name);
    EXPECT_EQ(t.identity, trackfile::idOf(garden));
    // The bytes are taken over as they are, not written anew from the decoded track.
    EXPECT_EQ(t.file, gardenFile);
    EXPECT_FALSE(t.isBuiltin());

    struct Refused
    {
        QString path;
        QString said;
    };
    // A draft can be read as a track file but is still refused; the others are no zip file, a
    // missing file and a folder.
    for (const Refused &r : {
             Refused{put(u"utkast.kvbana"_s, trackfile::write(draft)),
                     u"Banan \"Halvfärdig\" i utkast.kvbana är ett utkast och inte provkörd än; "
                     u"bara färdiga banor kan ingå i en kurs. Spara den provkörd i "
                     u"banredigeraren först."_s},
             Refused{
                 put(u"trasig.kvbana"_s, "ingen zip"),
                 u"Banfilen kunde inte läsas: den är ingen zip-fil, eller så är den avkortad."_s},
             Refused{dir.filePath(u"borta.kvbana"_s),
                     u"Banfilen kunde inte läsas: den finns inte."_s},
             Refused{dir.path(), u"Banfilen kunde inte läsas: det är ingen vanlig fil."_s},
         }) {
        auto refused = coursetrackfile::read(r.path);
        ASSERT_TRUE(std::holds_alternative<QString>(refused)) << r.path.toStdString();
        EXPECT_EQ(std::get<QString>(refused), r.said);
    }

    // The course made of it is saved and read back whole.
    Course c = courseedit::make();
    courseedit::setName(c, u"Vårterminen"_s);
    courseedit::add(c, std::get<CourseTrack>(read));
    courseedit::add(c, course::builtinTrack(4, {Kind::Open, 0}));
    const QString coursePath = dir.filePath(u"vår.kvkurs"_s);
    // No value means that the save succeeded.
    ASSERT_EQ(coursefileopen::save(coursePath, c), std::nullopt);
    auto back = coursefileopen::read(coursePath);
    ASSERT_TRUE(std::holds_alternative<Course>(back)) << std::get<QString>(back).toStdString();
    // Compares the courses as wholes, so a part lost on the way to disk and back shows here.
    EXPECT_EQ(std::get<Course>(back), c);
}

} // namespace
