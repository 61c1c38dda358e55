// A course in the window: its tracks in "Välj övning" with their locks, one played to the goal
// opening the next, and the pupil's work on it brought back whichever file is opened first.
#include "filesfixture.h"

#include "app/course/courseplayer.h"
#include "app/widgets/trackpicture.h"
#include "core/course/coursefileopen.h"
#include "core/course/coursemember.h"
#include "core/files/randomid.h"
#include "core/track/builtintrack.h"

#include <QAction>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

using Kind = CourseUnlock::Kind;

/// Track 2's pictures as a track file of the teacher's, under a name of its own.
TrackData schoolYard()
{
    TrackData track = std::get<TrackData>(builtintrack::read(2, dataDir));
    track.name = u"Skolgården"_s;
    return track;
}

/// Built-in track 2, the schoolyard carried in the course, built-in track 5 opened by it.
Course autumn(const TrackData &yard)
{
    Course c;
    c.id = randomid::make();
    c.name = u"Höstens banor"_s;
    c.author = u"Eva"_s;
    auto own = coursemember::fromFile(u"Skolgården.kvbana"_s, trackfile::write(yard));
    EXPECT_TRUE(std::holds_alternative<CourseTrack>(own));
    CourseTrack yardTrack = std::get<CourseTrack>(own);
    yardTrack.unlock = {Kind::Open, 0};
    c.tracks = {course::builtinTrack(2, {Kind::Open, 0}), yardTrack,
                course::builtinTrack(5, {Kind::Previous, 0})};
    return c;
}

QStringList menuOf(const TForm1 &form)
{
    QStringList texts;
    for (const QAction *item : form.coursePlayer().items())
        texts << (item->isEnabled() ? u""_s : u"[av] "_s) + item->text();
    return texts;
}

QString progressOf(const TForm1 &form)
{
    return form.coursePlayer().status()->isVisibleTo(&form) ? form.coursePlayer().status()->text()
                                                            : QString();
}

const QStringList locked = {u"Bana 2"_s, u"Skolgården"_s,
                            u"[av] Bana 5 (låst: klara Skolgården först)"_s};
const QStringList opened = {u"Bana 2"_s, u"Skolgården"_s, u"Bana 5"_s};

} // namespace

TEST(CoursePlay, TrackOpensTheNextAndTheWorkComesBackInEitherOrder)
{
    const TrackData yard = schoolYard();
    Files f;
    const QString courseFile = f.path(u"höst.kvkurs"_s);
    const Course course = autumn(yard);
    ASSERT_FALSE(coursefileopen::save(courseFile, course));
    const QString programFile = f.path(u"anna.kvl"_s);

    ASSERT_TRUE(f.form.coursePlayer().open(courseFile));
    EXPECT_EQ(f.form.windowTitle(), u"Kurvlek - Höstens banor"_s);
    EXPECT_EQ(menuOf(f.form), locked);
    EXPECT_EQ(progressOf(f.form), u"Höstens banor: 0 av 3 banor klara"_s);
    EXPECT_FALSE(f.form.BitBtn1->isEnabled()) << "no track on view until one is chosen";

    // The schoolyard from the course file's own bytes, driven to the goal: track 5 opens, and
    // the panel offers it.
    f.form.coursePlayer().items()[1]->trigger();
    EXPECT_EQ(f.form.windowTitle(), u"Kurvlek - Skolgården"_s);
    f.run(yard.sample);
    ASSERT_EQ(f.outcome(), RunOutcome::Goal);
    EXPECT_EQ(f.form.Button6->text(), u"Nästa bana..."_s);
    EXPECT_EQ(menuOf(f.form), opened);
    EXPECT_EQ(progressOf(f.form), u"Höstens banor: 1 av 3 banor klara"_s);
    f.form.Button6Click();
    EXPECT_EQ(f.form.windowTitle(), u"Kurvlek - bana 5"_s);
    EXPECT_TRUE(f.form.bana->isVisible());
    f.save(programFile);
    EXPECT_EQ(f.form.state().work.courseId, course.id);

    // A fresh window: the program file first, then the course.
    {
        Files g;
        g.open(programFile);
        EXPECT_EQ(progressOf(g.form), u"Kurs: Höstens banor"_s);
        ASSERT_TRUE(g.form.coursePlayer().open(courseFile));
        EXPECT_EQ(g.form.windowTitle(), u"Kurvlek - bana 5"_s) << "the course's track stays";
        EXPECT_EQ(menuOf(g.form), opened);
        EXPECT_EQ(progressOf(g.form), u"Höstens banor: 1 av 3 banor klara"_s);
        EXPECT_FALSE(g.form.document().modified());
    }
    // And the course first.
    {
        Files g;
        ASSERT_TRUE(g.form.coursePlayer().open(courseFile));
        EXPECT_EQ(menuOf(g.form), locked);
        g.open(programFile);
        EXPECT_EQ(g.form.windowTitle(), u"Kurvlek - bana 5"_s);
        EXPECT_EQ(menuOf(g.form), opened);
        EXPECT_EQ(progressOf(g.form), u"Höstens banor: 1 av 3 banor klara"_s);
        g.form.coursePlayer().items()[1]->trigger();
        EXPECT_EQ(lines::all(g.form.ListBox1), yard.sample);
        EXPECT_EQ(g.form.state().STARS, 3);
    }
}

// A file that is no course is told in its own sentence and changes nothing.
TEST(CoursePlay, RefusedFileChangesNothing)
{
    Files f;
    ASSERT_TRUE(f.choose(1));
    const QString bad = f.path(u"trasig.kvkurs"_s);
    writeFile(bad, "inte en zip");
    EXPECT_FALSE(f.form.coursePlayer().open(bad));
    ASSERT_EQ(f.prompter.asked.size(), 1);
    EXPECT_TRUE(f.prompter.asked[0].text.startsWith(u"Kursfilen kunde inte läsas:"_s))
        << f.prompter.asked[0].text.toStdString();
    EXPECT_EQ(f.form.windowTitle(), u"Kurvlek - bana 1"_s);
    EXPECT_TRUE(f.form.coursePlayer().items().isEmpty());
    EXPECT_TRUE(f.form.trackItem(1)->isVisible());
}
