#include "core/engine/ruler.h"

#include "core/engine/motion.h"
#include "core/program/instruction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

const auto caseIndex = [](const auto &info) { return std::to_string(info.index); };

/// The lines carried out by the motion rules, as a run carries them out.
Pose drive(Pose p, const QStringList &lines)
{
    for (const QString &text : lines) {
        const instruction::Split s = instruction::split(text);
        EXPECT_TRUE(s.value) << text.toStdString();
        if (instruction::isTurn(s.command)) {
            for (int i = 0; i < motion::turnSteps(*s.value); ++i)
                p.heading = motion::turnStep(p.heading, s.command == Command::TurnRight);
        } else {
            EXPECT_TRUE(s.command == Command::Forward || s.command == Command::Backward);
            motion::Move m(p.heading, *s.value, s.command == Command::Forward);
            for (qint64 z = 1; z <= m.drive(); ++z) {
                const QPoint d = m.step(z);
                p.x += d.x();
                p.y += d.y();
            }
        }
    }
    return p;
}

double miss(const Pose &p, QPoint point)
{
    return std::hypot(p.x - point.x(), p.y - point.y());
}

struct RulerCase
{
    Pose from;
    QPoint point;
    bool shift;
    std::vector<std::string> lines;
};

void PrintTo(const RulerCase &c, std::ostream *os)
{
    *os << "from (" << c.from.x << ", " << c.from.y << ") heading " << c.from.heading << " to ("
        << c.point.x() << ", " << c.point.y() << ")" << (c.shift ? " with Shift" : "");
}

class RulerTable : public testing::TestWithParam<RulerCase>
{
};

TEST_P(RulerTable, GivesTheLinesThatDriveThere)
{
    const RulerCase &c = GetParam();
    const ruler::Measure m = ruler::measure(c.from, c.point, c.shift);
    std::vector<std::string> lines;
    for (const QString &l : m.lines)
        lines.push_back(l.toStdString());
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(m.end, drive(c.from, m.lines)) << "the end the ruler reports is where a run ends";
}

// Slanted moves fall short of their value (a value of 100 at 45° covers 51 pixels along each
// axis), so the numbers below are the motion rules' own, not the straight-line distance.
INSTANTIATE_TEST_SUITE_P(
    Examples, RulerTable,
    testing::Values(
        // Straight ahead: heading 0 ends one pixel low, heading 90 one pixel left of the line.
        RulerCase{{200, 200, 0}, {430, 200}, false, {"Kör framåt(230)"}},
        RulerCase{{300, 300, 90}, {300, 100}, false, {"Kör framåt(200)"}},
        // Slanted headings, no turn: the smallest value that reaches the point exactly.
        RulerCase{{100, 400, 45}, {151, 349}, false, {"Kör framåt(100)"}},
        RulerCase{{500, 500, 30}, {576, 456}, false, {"Kör framåt(100)"}},
        RulerCase{{200, 200, 0}, {300, 100}, false, {"Sväng vänster(45)", "Kör framåt(199)"}},
        RulerCase{{400, 400, 120}, {400, 200}, false, {"Sväng höger(30)", "Kör framåt(200)"}},
        // 7.1° from the heading stays on it; 7.6° turns one step.
        RulerCase{{200, 200, 0}, {498, 163}, false, {"Kör framåt(298)"}},
        RulerCase{{200, 200, 0}, {498, 160}, false, {"Sväng vänster(15)", "Kör framåt(307)"}},
        // Straight behind: a half turn to the left, or with Shift a move backwards.
        RulerCase{{300, 300, 0}, {100, 300}, false, {"Sväng vänster(180)", "Kör framåt(200)"}},
        RulerCase{{300, 300, 0}, {100, 300}, true, {"Backa(200)"}},
        RulerCase{{300, 300, 270}, {300, 150}, false, {"Sväng vänster(180)", "Kör framåt(150)"}},
        RulerCase{{300, 300, 270}, {300, 150}, true, {"Backa(150)"}},
        // Behind and a little to the right: the half turn goes right.
        RulerCase{{300, 300, 0}, {100, 310}, false, {"Sväng höger(180)", "Kör framåt(200)"}},
        // Behind at a slant with Shift: the rear turns towards the point.
        RulerCase{{400, 400, 60}, {348, 593}, false, {"Sväng höger(165)", "Kör framåt(206)"}},
        RulerCase{{400, 400, 60}, {348, 593}, true, {"Sväng vänster(15)", "Backa(206)"}},
        // Shift changes nothing for a point ahead.
        RulerCase{{200, 200, 0}, {430, 200}, true, {"Kör framåt(230)"}},
        // On the truck (its 128 × 84 outline about the centre, turned with it): no lines.
        RulerCase{{200, 200, 0}, {200, 200}, false, {}},
        RulerCase{{200, 200, 0}, {264, 242}, true, {}},
        RulerCase{{200, 200, 0}, {137, 160}, true, {}},
        RulerCase{{200, 200, 90}, {230, 140}, false, {}},
        RulerCase{{200, 200, 0}, {265, 200}, false, {"Kör framåt(65)"}},
        RulerCase{{200, 200, 0}, {200, 243}, false, {"Sväng höger(90)", "Kör framåt(43)"}},
        // Off the picture: measured like any point; only the editor's largest value caps it.
        RulerCase{{50, 300, 180}, {-150, 300}, false, {"Kör framåt(200)"}},
        RulerCase{{50, 30, 0}, {-50, -70}, false, {"Sväng vänster(135)", "Kör framåt(199)"}},
        RulerCase{{100, 100, 0}, {40000, 100}, false, {"Kör framåt(20000)"}}),
    caseIndex);

TEST(Ruler, ReachesThePointWithinHalfATurnStepAndAPixelStep)
{
    // Tolerance. The heading is rounded to 15° steps, so it runs up to 7.5° beside the point:
    // sideways that is up to distance · sin 7.5°. Along the heading a move steps in whole
    // pixels, running up to one pixel beyond the ideal line on each axis (√2), and the nearest
    // step ends up to half a pixel before or after the point's place along it.
    const double halfTurnStep = 7.5;
    const auto tolerance = [&](double distance) {
        return distance * std::sin(halfTurnStep * motion::radiansPerDegree) + std::sqrt(2.0) + 0.5;
    };

    std::mt19937 random(19);
    std::uniform_int_distribution<int> heading(0, 23);
    std::uniform_int_distribution<int> coordinate(0, 1000);
    std::uniform_int_distribution<int> offset(-400, 400); // some points off a picture
    std::bernoulli_distribution shift;
    int measured = 0;
    while (measured < 250) {
        const Pose from{coordinate(random), coordinate(random), heading(random) * 15};
        const QPoint point(from.x + offset(random), from.y + offset(random));
        const bool backward = shift(random);
        const ruler::Measure m = ruler::measure(from, point, backward);
        if (ruler::onTruck(from, point)) {
            EXPECT_TRUE(m.lines.isEmpty());
            continue;
        }
        ++measured;
        const Pose end = drive(from, m.lines);
        const double distance = std::hypot(point.x() - from.x, point.y() - from.y);
        const auto where = testing::Message()
                           << "from (" << from.x << ", " << from.y << ") heading " << from.heading
                           << " to (" << point.x() << ", " << point.y() << ")"
                           << (backward ? " with Shift: " : ": ")
                           << m.lines.join(u' ').toStdString();
        EXPECT_LE(miss(end, point), tolerance(distance)) << where;

        // The move's direction lies within half a turn step of the point.
        const double direction = std::atan2(from.y - point.y(), point.x() - from.x);
        const double moved = (end.heading + (m.backward ? 180 : 0)) * motion::radiansPerDegree;
        const double off =
            std::remainder(direction - moved, 2 * std::numbers::pi) / motion::radiansPerDegree;
        EXPECT_LE(std::fabs(off), halfTurnStep + 1e-9) << where;

        // No other value along that heading ends closer; the first of equals is the one given.
        qint32 best = 0;
        double bestMiss = miss(Pose{from.x, from.y, end.heading}, point);
        for (qint32 v = 1; v <= 2 * distance + 10; ++v) {
            const QString move = instruction::build(
                instruction::commandNames().at(m.backward ? 1 : 0), QString::number(v));
            const double d = miss(drive(Pose{from.x, from.y, end.heading}, {move}), point);
            if (d < bestMiss) {
                best = v;
                bestMiss = d;
            }
        }
        EXPECT_EQ(m.distance, best) << where;
    }
}

} // namespace

// Where the ruler measures from: the record of the last run first, a drive of the lines only
// for a line the record does not know, the truck as it stands for no line or where nobody knows.
TEST(Ruler, MeasuresFromTheRecordedLineEndThenADriveThenTheTruck)
{
    const Pose standing{100, 200, 90, false};
    const Pose recordedEnd{150, 200, 0, false};
    const Pose drivenEnd{160, 120, 45, true};
    const auto knows = [](std::optional<Pose> p) { return [p](int) { return p; }; };
    struct Case
    {
        const char *what;
        int line;
        std::optional<Pose> recorded;
        std::optional<Pose> driven;
        bool withRecord;
        Pose expected;
        int drives; ///< how often the lines are driven
    };
    const Case cases[] = {
        {"no line", -1, recordedEnd, drivenEnd, true, standing, 0},
        {"a recorded line", 2, recordedEnd, drivenEnd, true, recordedEnd, 0},
        {"a line not run", 2, std::nullopt, drivenEnd, true, drivenEnd, 1},
        {"no record at all", 2, std::nullopt, drivenEnd, false, drivenEnd, 1},
        {"a track that cannot be driven", 2, std::nullopt, std::nullopt, true, standing, 1},
    };
    for (const Case &c : cases) {
        int drives = 0;
        std::vector<int> asked;
        const ruler::LineEnd driven = [&](int line) {
            ++drives;
            asked.push_back(line);
            return c.driven;
        };
        const Pose got = ruler::origin(standing, c.line,
                                       c.withRecord ? knows(c.recorded) : ruler::LineEnd(), driven);
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(drives, c.drives) << c.what;
        for (int line : asked)
            EXPECT_EQ(line, c.line) << c.what;
    }
}
