// Which lines two lists share, which changed, which came and which went.
#include "core/program/linediff.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using linediff::Mark;

namespace {

/// A list written one letter a line, so that the cases read at a glance.
QStringList lines(const char *letters)
{
    QStringList out;
    for (const char *c = letters; *c; ++c)
        out << QString(QLatin1Char(*c));
    return out;
}

/// Marks one letter a line: = same, ~ changed, + new, - gone.
QList<Mark> marks(const char *signs)
{
    QList<Mark> out;
    for (const char *c = signs; *c; ++c)
        out << (*c == '=' ? Mark::Same : *c == '~' ? Mark::Changed : *c == '+' ? Mark::New
                                                                                : Mark::Gone);
    return out;
}

} // namespace

TEST(LineDiff, KeptLinesChangedLinesNewAndGone)
{
    struct Case
    {
        const char *older, *newer, *olderMarks, *newerMarks;
        int changes;
    };
    const Case cases[] = {
        {"", "", "", "", 0},
        {"abc", "abc", "===", "===", 0},
        {"", "ab", "", "++", 2},
        {"ab", "", "--", "", 2},
        {"abc", "aXc", "=~=", "=~=", 1},     // one line rewritten
        {"abc", "abXc", "===", "==+=", 1},   // one line put in
        {"abc", "ac", "=-=", "==", 1},       // one taken out
        {"abcd", "aXYd", "=~~=", "=~~=", 2}, // two rewritten together
        {"abcd", "aXd", "=~-=", "=~=", 2},   // two become one
        {"abc", "cab", "==-", "+==", 2},     // the last line moved to the front
        {"aaab", "aab", "==-=", "===", 1},   // repeated lines
        {"abc", "XYZ", "~~~", "~~~", 3},     // nothing kept
    };
    for (const Case &c : cases) {
        const linediff::Diff d = linediff::compare(lines(c.older), lines(c.newer));
        EXPECT_EQ(d.older, marks(c.olderMarks)) << c.older << " → " << c.newer;
        EXPECT_EQ(d.newer, marks(c.newerMarks)) << c.older << " → " << c.newer;
        EXPECT_EQ(d.changes(), c.changes) << c.older << " → " << c.newer;
    }
}

TEST(LineDiff, SixtyLineListsWithAFewEditsKeepEveryOtherLine)
{
    QStringList older;
    for (int i = 0; i < 60; ++i)
        older << u"Kör framåt(%1)"_s.arg(i * 10);
    QStringList newer = older;
    newer[10] = u"Sväng vänster(90)"_s;
    newer.removeAt(30);
    newer.insert(50, u"Vänta(500)"_s);
    const linediff::Diff d = linediff::compare(older, newer);
    EXPECT_EQ(d.changes(), 3);
    EXPECT_EQ(d.older[10], Mark::Changed);
    EXPECT_EQ(d.older[30], Mark::Gone);
    EXPECT_EQ(d.newer[50], Mark::New);
    EXPECT_EQ(std::count(d.newer.begin(), d.newer.end(), Mark::Same), 58);
}
