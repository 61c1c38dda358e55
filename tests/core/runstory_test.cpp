// The sentence under the track that tells how a run ended, for each way a run can end.
#include "fixturetrack.h"

#include "core/engine/runstory.h"
#include "core/program/solutions.h"
#include "drive/driveresult.h"

#include <QRegularExpression>
#include <algorithm>

#include <functional>

using namespace Qt::StringLiterals;

// A fresh stage and fixture are set up for each row, so no painted colour or barrier time carries
// over from the row before. Row numbers in the sentences count program lines from 1.
TEST(RunStory, EachEndInOneSentence)
{
    struct Case
    {
        const char *what;
        // Paints the obstacle or goal the case needs before the fixture is opened with the
        // program. The cases that need nothing in the way use plain, which leaves the fixture as
        // it is.
        std::function<void(Fixture &)> paint;
        QStringList program;
        /// The sentence, given the run's record (a barrier's text names a time).
        std::function<QString(const RunRecord &)> expected;
    };
    const auto plain = [](Fixture &) {};
    const auto fixed = [](const QString &text) {
        return [text](const RunRecord &) { return text; };
    };
    // value() throws when the run did not end in a crash, so this belongs in the barrier rows
    // alone.
    const auto crashTime = [](const RunRecord &r) { return runstory::crashOf(r).value().t; };
    // The wait the run worked out: whole tenths, never less than the time to the opening, and
    // within the open stretch that follows it.
    const auto waitOf = [](const RunRecord &r, qint64 toOpening) {
        // The checks inside are EXPECT and not ASSERT, because an ASSERT returns without a value
        // and would not compile in a lambda that returns one. The upper bound is 22 open ticks of
        // 250 ms, 5500 ms in all; at that moment the barrier has closed again.
        const qint64 wait = runstory::crashOf(r).value().wait;
        EXPECT_EQ(wait % 100, 0);
        EXPECT_GE(wait, toOpening);
        EXPECT_LT(wait, toOpening + 5500);
        return wait;
    };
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
             f.barrier1(QPoint(100, 700));
         },
         {u"Kör framåt(300)"_s},
         [&](const RunRecord &r) {
             // The number in the sentence comes from the record itself, so the row pins the
             // wording while waitOf pins the range. A crash at 1000 ms leaves 250 ms to the
             // opening, and the smallest wait in whole tenths that passes is 300.
             return u"Rad 1: bom 1 var stängd. Den öppnades %1 sekunder senare."_s.arg(
                 runstory::seconds(waitOf(r, 1250 - crashTime(r))));
         }},
        // Barrier 2 starts open, is closed from 3000 ms and opens again at 10500 ms.
        {"barrier 2",
         [](Fixture &f) {
             f.fill(QRect(20, 700, 360, 20), magenta);
             f.barrier2(QPoint(100, 700));
         },
         {u"Pausa(3000)"_s, u"Sväng höger(0)"_s, u"Kör framåt(300)"_s},
         [&](const RunRecord &r) {
             return u"Rad 3: bom 2 var stängd. Den öppnades %1 sekunder senare."_s.arg(
                 runstory::seconds(waitOf(r, 10500 - crashTime(r))));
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
        EXPECT_EQ(runstory::endText(record), c.expected(record))
            << runOutcomeName(record.outcome).toStdString();
    }
}

TEST(RunStory, SecondsWithADecimalComma)
{
    // The argument is milliseconds. One decimal is kept even for whole seconds, and 250 ms,
    // halfway between two tenths, goes up to 0,3.
    EXPECT_EQ(runstory::seconds(2300), u"2,3"_s);
    EXPECT_EQ(runstory::seconds(250), u"0,3"_s);
    EXPECT_EQ(runstory::seconds(10000), u"10,0"_s);
}

namespace {

// Gives nothing both for a run without a crash and for a crash into something other than a
// barrier, so a caller needs one check to leave out both.
std::optional<RunEvent> barrierCrash(const RunRecord &record)
{
    const auto crash = runstory::crashOf(record);
    if (crash &&
        (crash->what == probes::CrashKind::Barrier1 || crash->what == probes::CrashKind::Barrier2))
        return crash;
    return std::nullopt;
}

} // namespace

// Shortens the long pauses of the sample solutions until the truck meets a closed barrier, reads
// the seconds out of the sentence as a player would, adds them to the pause and drives again. The
// advice holds if the second run gets past that barrier.
TEST(RunStory, TheSecondsOfAClosedBarrierAddedToThePauseGetTheTruckPast)
{
    HeadlessStage::Options options;
    options.dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");
    // Without this the result carries no record, and value() in recordOf would throw.
    options.record = true;
    const auto recordOf = [&](int track, const QStringList &program) {
        auto result = headlessDrive(track, program, options);
        return std::get<DriveResult>(result).record.value();
    };
    const QRegularExpression secondsRead(u"Den öppnades (\\d+),(\\d) sekunder senare\\."_s);
    int crashes = 0;
    for (const int track : {7, 9, 10}) {
        const QStringList sample = solutions::forTrack(track);
        for (qsizetype line = 0; line < sample.size(); ++line) {
            const instruction::Split pause = instruction::split(sample[line]);
            // The bound of 5000 matches the largest cut below, so a shortened pause is never
            // negative. A pause whose value is missing counts as 0 and is skipped, which makes the
            // later dereference valid.
            if (pause.command != Command::Pause || pause.value.value_or(0) < 5000)
                continue;
            for (int shorter = 500; shorter <= 5000; shorter += 100) {
                const std::string where = "track " + std::to_string(track) + " line " +
                                          std::to_string(line + 1) + " " + std::to_string(shorter) +
                                          " ms shorter";
                QStringList program = sample;
                const qint32 shortened = *pause.value - shorter;
                program[line] = u"Pausa(%1)"_s.arg(shortened);
                const RunRecord before = recordOf(track, program);
                const auto crash = barrierCrash(before);
                // A cut that still lets the truck through, or ends the run in some other way, says
                // nothing about the advice.
                if (!crash)
                    continue;
                ++crashes;
                const int crashLine = runstory::failedLine(before).value();
                const QRegularExpressionMatch read = secondsRead.match(runstory::endText(before));
                ASSERT_TRUE(read.hasMatch()) << where;
                // "2,3" is captured as 2 and 3 and becomes 2 * 1000 + 3 * 100 = 2300 ms.
                const int wait = read.captured(1).toInt() * 1000 + read.captured(2).toInt() * 100;
                EXPECT_GT(wait, 0) << where;

                // The wait is added to the shortened pause, not to the one in the sample: 13060
                // cut by 500 is 12560, and a wait of 2300 makes it 14860.
                program[line] = u"Pausa(%1)"_s.arg(shortened + wait);
                const RunRecord after = recordOf(track, program);
                const auto again = barrierCrash(after);
                // The line that crashed must have been reached again, and the run must not end at
                // the same barrier on the same line. A crash further on is accepted, since the
                // changed pause shifts the time of everything after it.
                const bool passed =
                    std::any_of(after.steps.begin(), after.steps.end(),
                                [&](const RunStep &s) { return s.line == crashLine; }) &&
                    !(again && again->what == crash->what &&
                      runstory::failedLine(after) == crashLine);
                EXPECT_TRUE(passed) << where << ": " << runstory::endText(after).toStdString();
            }
        }
    }
    // Keeps the test from passing on nothing: had no cut led to a crash, none of the checks in the
    // loop would have run.
    EXPECT_GT(crashes, 30) << "the shortened pauses crash into the barriers";
}
