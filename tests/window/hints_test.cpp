// The ladder of hints in the window: offered after failed runs, opened a rung at a time, kept in
// the pupil's file and shown to the teacher.
#include "app/classview/classmodel.h"
#include "app/tracks/owntracks.h"
#include "app/widgets/announcer.h"
#include "app/widgets/taskcover.h"
#include "core/track/builtinhints.h"
#include "drive/filecheck.h"
#include "filesfixture.h"

#include <QAction>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Hints, TwoCrashesOnTrack7OfferTheLadderAndTheRungsOpenedAreKept)
{
    Files f;
    TForm1 &form = f.form;
    if (form.gameMode())
        form.MenuItem18Click(); // every track open
    ASSERT_TRUE(f.choose(7));
    const QStringList ladder = builtinhints::texts(7);
    const QRect runButton = form.BitBtn1->geometry();

    // Not pushed: nothing after one crash.
    f.run({u"Kör framåt(900)"_s});
    ASSERT_EQ(f.outcome(), RunOutcome::Crash);
    EXPECT_FALSE(form.hintButton->isVisibleTo(&form));
    EXPECT_FALSE(form.ownTracks().hintItem()->isEnabled());
    f.run({u"Kör framåt(900)"_s});
    ASSERT_TRUE(form.hintButton->isVisibleTo(&form));
    EXPECT_EQ(form.hintButton->text(), u"Ledtråd (1 av 3)"_s);
    EXPECT_EQ(form.BitBtn1->geometry(), runButton) << "the run button stays where it was";

    // Each press: the next rung on the card, told to a screen reader, the label counting on.
    const TaskCover *cover = form.ownTracks().cover();
    for (int rung = 1; rung <= 2; ++rung) {
        form.hintButton->click();
        EXPECT_TRUE(cover->isVisible());
        EXPECT_EQ(cover->heading(), u"Ledtråd %1 av 3"_s.arg(rung));
        EXPECT_EQ(cover->text(), ladder[rung - 1]);
        EXPECT_EQ(form.announcer->text(), u"Ledtråd %1 av 3: "_s.arg(rung) + ladder[rung - 1]);
        EXPECT_EQ(form.hintButton->text(), u"Ledtråd (%1 av 3)"_s.arg(rung + 1));
    }
    EXPECT_EQ(form.state().work.hintsOpened[7], 2);
    EXPECT_TRUE(form.document().modified());
    // "Hjälp" → "Ledtråd": the two rungs opened, and not the third.
    ASSERT_TRUE(form.ownTracks().hintItem()->isEnabled());
    form.ownTracks().hintItem()->trigger();
    EXPECT_EQ(cover->text(), u"1. "_s + ladder[0] + u"\n\n2. "_s + ladder[1]);

    const QString programFile = f.path(u"anna.kvl"_s);
    f.save(programFile);

    // A fresh window: the count back, the offer standing at the third rung.
    {
        Files g;
        if (g.form.gameMode())
            g.form.MenuItem18Click();
        g.open(programFile);
        ASSERT_TRUE(g.choose(7));
        EXPECT_EQ(g.form.state().work.hintsOpened[7], 2);
        EXPECT_TRUE(g.form.hintButton->isVisibleTo(&g.form));
        EXPECT_EQ(g.form.hintButton->text(), u"Ledtråd (3 av 3)"_s);
        EXPECT_FALSE(g.form.document().modified());
    }

    // The teacher's class table shows the two rungs on track 7.
    HeadlessStage::Options options;
    options.dataDir = dataDir;
    const FileCheck check = filecheck::check(programFile, options);
    EXPECT_EQ(check.tracks[6].hintsOpened, 2);
    ClassModel model;
    model.add(0, check);
    EXPECT_TRUE(model.index(0, ClassModel::FirstTrack + 6).data().toString().endsWith(u"L2"_s))
        << model.index(0, ClassModel::FirstTrack + 6).data().toString().toStdString();
    EXPECT_TRUE(model.index(0, ClassModel::FirstTrack + 6)
                    .data(Qt::AccessibleTextRole)
                    .toString()
                    .contains(u"2 ledtrådar öppnade"_s));
}

} // namespace
