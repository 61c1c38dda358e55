// Replaying a recorded run: the pose at any moment equals what a drive bounded at that moment
// ends with.
#include "core/engine/replay.h"
#include "core/program/solutions.h"
#include "drive/driveresult.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");

DriveResult driven(int track, const QStringList &program, qint64 maxMs, bool record, int speed)
{
    HeadlessStage::Options options;
    options.dataDir = dataDir;
    options.maxMs = maxMs;
    options.record = record;
    options.speed = speed;
    auto result = headlessDrive(track, program, options);
    // ADD_FAILURE only notes the error and goes on; std::get below then throws
    // std::bad_variant_access, as the variant holds the QString, and that ends the test.
    if (const QString *error = std::get_if<QString>(&result))
        ADD_FAILURE() << error->toStdString();
    return std::get<DriveResult>(std::move(result));
}

/// Moments worth looking at: each line's start and end and the moments beside them, and some
/// seeded ones in between.
QList<qint64> momentsOf(const RunRecord &record, quint32 seed)
{
    QList<qint64> out;
    for (const RunStep &s : record.steps) {
        // A step holds from t0 up to but not including t1, so 100…150 gives the moments 100 and
        // 149. A line of no length at time 0 gives −1, which is left out.
        for (const qint64 t : {s.t0, s.t1 - 1})
            if (t >= 0)
                out << t;
    }
    QRandomGenerator random(seed);
    const qint64 end = replay::endOf(record);
    // bounded() excludes its limit, so end + 1 lets the end itself be drawn. A record of length 0
    // gets no random moments.
    for (int i = 0; i < 10 && end > 0; ++i)
        out << random.bounded(end + 1);
    // std::unique drops only equal neighbours, so the list must be sorted first; a repeated moment
    // would cost a whole extra drive.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace

TEST(Replay, PoseAtAnyMomentIsWhereABoundedDriveEnds)
{
    struct Case
    {
        int track;
        QStringList program;
        int speed = 1;
    };
    QList<Case> cases;
    for (int track = 1; track <= 10; ++track)
        cases << Case{track, solutions::forTrack(track)};
    // Crashes: into barrier 1 with the pause cut short, into a wall in a move and in a turn,
    // and a sample at another speed.
    QStringList barrierCrash = solutions::forTrack(7);
    for (QString &line : barrierCrash) {
        if (line.startsWith(u"Pausa"_s)) {
            line = u"Pausa(4000)"_s;
            break;
        }
    }
    cases << Case{7, barrierCrash};
    cases << Case{1, {u"Kör framåt(2000)"_s}};
    cases << Case{1, {u"Kör framåt(100)"_s, u"Sväng vänster(720)"_s, u"Kör framåt(50)"_s}};
    cases << Case{2, solutions::forTrack(2), 3};

    quint32 seed = 1;
    for (const Case &c : cases) {
        const DriveResult whole = driven(c.track, c.program, 3600000, true, c.speed);
        ASSERT_TRUE(whole.record);
        for (const qint64 t : momentsOf(*whole.record, seed++)) {
            // The expected pose comes from a fresh drive that stops at t and records nothing, so
            // it owes nothing to the replay. It must share the speed, or t would fall elsewhere in
            // the program.
            const DriveResult bounded = driven(c.track, c.program, t, false, c.speed);
            const Pose expected{bounded.px, bounded.py, bounded.heading, bounded.log};
            EXPECT_EQ(replay::poseAt(*whole.record, t), expected)
                << "track " << c.track << " at " << t << " ms, "
                << runOutcomeName(whole.outcome).toStdString();
        }
    }
}

TEST(Replay, LineAtAndTheEnd)
{
    RunRecord r;
    r.startPose = Pose{10, 20, 90, false};
    // The line numbers skip 1, so lineAt() must give the line a step carries, not the step's place
    // in the list. At 100, where the steps meet, the later one counts; past the end the last line
    // stays.
    r.steps << RunStep{0, u"Pausa(100)"_s, Command::Pause, 100, r.startPose, r.startPose, 0, 100}
            << RunStep{2, u"Pausa(50)"_s, Command::Pause, 50, r.startPose, r.startPose, 100, 150};
    EXPECT_EQ(replay::lineAt(r, -1), -1);
    EXPECT_EQ(replay::lineAt(r, 0), 0);
    EXPECT_EQ(replay::lineAt(r, 99), 0);
    EXPECT_EQ(replay::lineAt(r, 100), 2);
    EXPECT_EQ(replay::lineAt(r, 500), 2);
    EXPECT_EQ(replay::endOf(r), 150);
    EXPECT_EQ(replay::endOf(RunRecord{}), 0);
    RunRecord none;
    none.startPose = r.startPose;
    EXPECT_EQ(replay::poseAt(none, 40), r.startPose);
}
