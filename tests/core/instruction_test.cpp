/*
 * Checks that a program line comes apart into a name, a command and a number, and that a name and
 * a value join back into a line. The split cases are rows of a table, each run as its own test, so
 * one failing row does not hide the others. An unknown name still has its value read, and a number
 * that cannot be converted leaves name and command as found.
 */
#include "core/program/instruction.h"

#include <gtest/gtest.h>

namespace {

// Tests are numbered by row because gtest allows only letters, digits and underscores in their
// names, and the lines hold blanks, brackets and å.
const auto caseIndex = [](const auto &info) { return std::to_string(info.index); };

struct SplitCase
{
    const char *line;
    const char *name;
    Command command;
    // True also when the conversion then fails; false just in the rows for a load.
    bool valueRead;
    // Empty both when no value was read and when it could not be converted, so valueRead is needed
    // to tell the two apart.
    std::optional<qint32> value;
};

class SplitTable : public testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitTable, SplitsLikeTheRunnerAndTheEditor)
{
    const SplitCase &c = GetParam();
    const instruction::Split s = instruction::split(QString::fromUtf8(c.line));
    EXPECT_EQ(s.name, QString::fromUtf8(c.name));
    EXPECT_EQ(s.command, c.command);
    EXPECT_EQ(s.valueRead, c.valueRead);
    EXPECT_EQ(s.value, c.value);
}

// The limits of qint32 are tried from both sides: 2147483647 converts and 2147483648 does not. The
// lowest value is written as a subtraction because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitTable,
    testing::Values(
        SplitCase{"Kör framåt(580)", "Kör framåt", Command::Forward, true, 580},
        SplitCase{"Sväng vänster(39)", "Sväng vänster", Command::TurnLeft, true, 39},
        SplitCase{"Pausa(3000)", "Pausa", Command::Pause, true, 3000},
        SplitCase{"Backa(230)", "Backa", Command::Backward, true, 230},
        SplitCase{"Sväng höger(180)", "Sväng höger", Command::TurnRight, true, 180},
        // No value is read for a load, whatever follows it.
        SplitCase{"Lasta", "Lasta", Command::Load, false, std::nullopt},
        SplitCase{"Lasta(xyz", "Lasta", Command::Load, false, std::nullopt},
        // The last character is dropped unseen: a missing ")" costs a digit.
        SplitCase{"Kör framåt(580", "Kör framåt", Command::Forward, true, 58},
        SplitCase{"Pausa(-5)", "Pausa", Command::Pause, true, -5},
        SplitCase{"Pausa(+7)", "Pausa", Command::Pause, true, 7},
        SplitCase{"Pausa(2147483647)", "Pausa", Command::Pause, true, 2147483647},
        SplitCase{"Pausa(-2147483648)", "Pausa", Command::Pause, true, -2147483647 - 1},
        // Conversion failures.
        SplitCase{"Pausa(2147483648)", "Pausa", Command::Pause, true, std::nullopt},
        SplitCase{"Pausa(abc)", "Pausa", Command::Pause, true, std::nullopt},
        SplitCase{"Pausa()", "Pausa", Command::Pause, true, std::nullopt},
        SplitCase{"Pausa( 5)", "Pausa", Command::Pause, true, std::nullopt},
        SplitCase{"Pausa(-)", "Pausa", Command::Pause, true, std::nullopt},
        // Names are exact: case, a blank before "(" and a missing "(" all make unknown names.
        SplitCase{"kör framåt(5)", "kör framåt", Command::None, true, 5},
        SplitCase{"Kör framåt (5)", "Kör framåt ", Command::None, true, 5},
        SplitCase{"Kör framåt", "Kör framåt", Command::Forward, true, std::nullopt},
        SplitCase{"Hoppa", "Hoppa", Command::None, true, std::nullopt},
        SplitCase{"", "", Command::None, true, std::nullopt}),
    caseIndex);

// An empty value gives the bare name, without "()".
TEST(Build, MakesTheEditorsLines)
{
    EXPECT_EQ(instruction::build(QStringLiteral("Kör framåt"), QStringLiteral("580")),
              QStringLiteral("Kör framåt(580)"));
    EXPECT_EQ(instruction::build(QStringLiteral("Sväng vänster"), QStringLiteral("45")),
              QStringLiteral("Sväng vänster(45)"));
    EXPECT_EQ(instruction::build(QStringLiteral("Lasta"), QString()), QStringLiteral("Lasta"));
}

} // namespace
