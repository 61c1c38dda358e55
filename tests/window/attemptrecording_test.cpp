// Every run of the pupil's list is kept as an attempt on its track, saved and opened with the
// program file; a demonstration is none.
#include "app/attempts/attemptrecorder.h"
#include "app/widgets/bevelpanel.h"
#include "filesfixture.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Drives one window through two crashes and a goal on track 1, with a clock the test sets, then
// starts the demonstration and checks that the count stays at three. The work is saved and opened
// in a second window, where time, list, outcome, thing hit and line of each attempt are compared
// in the order run.
TEST(AttemptRecording, ThreeRunsComeBackInOrderAndADemonstrationAddsNone)
{
    Files a;
    auto *recorder = a.form.findChild<AttemptRecorder *>();
    ASSERT_TRUE(recorder);
    QDateTime now(QDate(2026, 4, 2), QTime(10, 15));
    // The lambda holds now by reference, so moving now between runs changes the time the recorder
    // reads next.
    recorder->setNow([&now] { return now; });
    ASSERT_TRUE(a.choose(1));

    const QStringList wall{u"Sväng vänster(90)"_s, u"Kör framåt(400)"_s};
    const QStringList far{u"Kör framåt(2000)"_s};
    const QStringList goal{u"Kör framåt(520)"_s};
    a.run(wall);
    now = now.addSecs(95);
    a.run(far);
    now = now.addSecs(300);
    a.run(goal);
    ASSERT_TRUE(a.form.Panel5->isVisible()) << "in the goal";
    a.form.Button6->click();  // the panel closed: the pupil goes on on the same track
    a.form.MenuItem16Click(); // "Kör igenom"
    ASSERT_EQ(a.form.state().work.attempts[1].attempts.size(), 3) << "the demonstration is none";
    EXPECT_FALSE(a.form.state().CHANGESAVED) << "attempts are work a save must keep";

    const QString file = a.path(u"försök.kvl"_s);
    a.save(file);

    // A second window starts with its own state, so the attempts found in it came through the
    // file.
    Files b;
    b.open(file);
    const TrackAttempts &kept = b.form.state().work.attempts[1];
    // Stops here on a wrong count, since the loop below indexes three attempts.
    ASSERT_EQ(kept.attempts.size(), 3);
    const QDateTime first(QDate(2026, 4, 2), QTime(10, 15));
    const struct
    {
        QDateTime at;
        QStringList list;
        QString outcome;
        QString hit;
    } expected[] = {{first, wall, u"crash"_s, u"wall"_s},
                    {first.addSecs(95), far, u"crash"_s, u"wall"_s},
                    {first.addSecs(395), goal, u"goal"_s, {}}};
    for (int i = 0; i < 3; ++i) {
        const Attempt &got = kept.attempts[i];
        EXPECT_EQ(got.at, expected[i].at) << i;
        EXPECT_EQ(got.list, expected[i].list) << i;
        EXPECT_EQ(got.outcome, expected[i].outcome) << i;
        EXPECT_EQ(got.hit, expected[i].hit) << i;
        // Lines count from 1 and each run ends on its list's last line: 2 for wall, 1 for the
        // others.
        EXPECT_EQ(got.line, int(expected[i].list.size())) << i;
    }
    for (int t = 2; t <= Workspace::trackCount; ++t)
        EXPECT_TRUE(b.form.state().work.attempts[size_t(t)].isEmpty()) << t;
}
