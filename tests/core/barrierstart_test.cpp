// "Bom 1/2 börjar vid" as the teacher types it: a decimal with a comma or a point, rounded to
// the quarter second the barrier's round moves in.

#include "core/track/barrierstart.h"

#include <gtest/gtest.h>

TEST(BarrierStart, TypedSecondsAreRoundedToTheQuarterTheyWillBe)
{
    const struct
    {
        const char *typed;
        int place; ///< -1: refused
        const char *shown;
    } cases[] = {
        {"3,5", 14, "3,50"},
        {"11,75", 47, "11,75"},
        {"11.75", 47, "11,75"},
        {"0", 0, "0,00"},
        {"12,75", 51, "12,75"},
        {"3,3", 13, "3,25"},      // nearer 3,25 than 3,50
        {"3,375", 14, "3,50"},    // half way: up
        {"3,12", 12, "3,00"},
        {" 2,5 s", 10, "2,50"},   // as the field shows it, unit and all
        {"2.5s", 10, "2,50"},
        {",5", 2, "0,50"},
        {"7,", 28, "7,00"},
        {"12,9", 0, "0,00"},      // 13 s is a whole round: its start again
        {"13", -1, ""},
        {"20", -1, ""},
        {"-1", -1, ""},
        {"3,5,1", -1, ""},
        {"3 5", -1, ""},
        {"tre", -1, ""},
        {"", -1, ""},
        {",", -1, ""},
        {"1e1", -1, ""},
    };
    for (const auto &c : cases) {
        const auto result = barrierstart::fromText(QString::fromUtf8(c.typed));
        if (c.place < 0) {
            ASSERT_TRUE(std::holds_alternative<QString>(result)) << c.typed;
            EXPECT_EQ(std::get<QString>(result),
                      QStringLiteral("Skriv en tid från 0 till 12,75 sekunder, till exempel 3,5."));
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<int>(result)) << c.typed;
        EXPECT_EQ(std::get<int>(result), c.place) << c.typed;
        EXPECT_EQ(barrierstart::text(c.place), QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST(BarrierStart, ATextOnTheWayToATimeMayBeTypedOn)
{
    for (const char *typed : {"", "1", "11,", "11,7", "3 s", "3 se", ".", "12,9"})
        EXPECT_TRUE(barrierstart::mayBecomeTime(QString::fromUtf8(typed))) << typed;
    for (const char *typed : {"-", "a", "3,5,", "1e", "3 5"})
        EXPECT_FALSE(barrierstart::mayBecomeTime(QString::fromUtf8(typed))) << typed;
}
