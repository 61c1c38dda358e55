// The sentence under the track that tells how a run ended, for each way a run can end.
#include "fixturetrack.h"

#include "core/engine/runstory.h"

#include <functional>

using namespace Qt::StringLiterals;

TEST(RunStory, EachEndInOneSentence)
{
    struct Case
    {
        const char *what;
        std::function<void(Fixture &)> paint;
        QStringList program;
        /// The sentence, given the run's record (a barrier's text names a time).
        std::function<QString(const RunRecord &)> expected;
    };
    const auto plain = [](Fixture &) {};
    const auto fixed = [](const QString &text) {
        return [text](const RunRecord &) { return text; };
    };
    const auto crashTime = [](const RunRecord &r) { return runstory::crashOf(r).value().t; };
    const Case cases[] = {
        {"wall",
         [](Fixture &f) { f.fill(QRect(20, 500, 360, 10), wall); },
         {u"Pausa(10)"_s, u"Kör framåt(600)"_s},
         fixed(u"Rad 2: lastbilen körde in i en vägg."_s)},
        {"edge",
         [](Fixture &f) { f.fill(QRect(20, 0, 360, 30), road); },
         {u"Kör framåt(1200)"_s},
         fixed(u"Rad 1: lastbilen körde utanför banan."_s)},
        // Barrier 1 starts closed and opens 1250 ms into the run.
        {"barrier 1",
         [](Fixture &f) {
             f.fill(QRect(20, 700, 360, 20), blue);
             f.track.barrier1 = QPoint(100, 700);
         },
         {u"Kör framåt(300)"_s},
         [&](const RunRecord &r) {
             return u"Rad 1: bom 1 var stängd. Den öppnades %1 sekunder senare."_s.arg(
                 runstory::seconds(1250 - crashTime(r)));
         }},
        // Barrier 2 starts open, is closed from 3000 ms and opens again at 10500 ms.
        {"barrier 2",
         [](Fixture &f) {
             f.fill(QRect(20, 700, 360, 20), magenta);
             f.track.barrier2 = QPoint(100, 700);
         },
         {u"Pausa(3000)"_s, u"Sväng höger(0)"_s, u"Kör framåt(300)"_s},
         [&](const RunRecord &r) {
             return u"Rad 3: bom 2 var stängd. Den öppnades %1 sekunder senare."_s.arg(
                 runstory::seconds(10500 - crashTime(r)));
         }},
        {"lines ran out",
         plain,
         {u"Kör framåt(10)"_s},
         fixed(u"Instruktionerna tog slut innan målet."_s)},
        {"refused load",
         plain,
         {u"Kör framåt(10)"_s, u"Lasta"_s, u"Kör framåt(10)"_s},
         fixed(u"Rad 2: här finns ingen stock att lasta."_s)},
        {"unreadable line",
         plain,
         {u"Kör framåt(x)"_s},
         fixed(u"Rad 1: raden går inte att köra."_s)},
        {"goal",
         [](Fixture &f) { f.fill(QRect(20, 300, 360, 300), goal); },
         {u"Kör framåt(450)"_s},
         fixed(QString())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FixtureStage stage;
        Fixture f;
        c.paint(f);
        open(stage, f, c.program);
        stage.run();
        const RunRecord &record = stage.recorder().last().value();
        EXPECT_EQ(runstory::endText(record), c.expected(record)) << record.outcome.toStdString();
    }
}

TEST(RunStory, SecondsWithADecimalComma)
{
    EXPECT_EQ(runstory::seconds(2300), u"2,3"_s);
    EXPECT_EQ(runstory::seconds(250), u"0,3"_s);
    EXPECT_EQ(runstory::seconds(10000), u"10,0"_s);
}
