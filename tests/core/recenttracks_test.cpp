// "Egna banor": the last track files opened, newest first, and how each is named in the menu.

#include "core/settings/recenttracks.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(RecentTracks, HoldsExactlyTheTenNewestNewestFirst)
{
    const auto file = [](int n) { return QDir::root().filePath(QStringLiteral("bana%1.kvbana").arg(n)); };
    QStringList recent;
    for (int n = 1; n <= 11; ++n)
        recent = recenttracks::withOpened(recent, file(n));
    ASSERT_EQ(recent.size(), recenttracks::maxCount);
    ASSERT_EQ(recenttracks::maxCount, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(recent[i], file(11 - i)) << i;

    // One opened again comes first, once; the others keep their order behind it.
    const QStringList again = recenttracks::withOpened(recent, file(5));
    ASSERT_EQ(again.size(), 10);
    EXPECT_EQ(again[0], file(5));
    EXPECT_EQ(again.count(file(5)), 1);
    QStringList rest = recent;
    rest.removeAll(file(5));
    EXPECT_EQ(again.mid(1), rest);
    // The same file by another way to it is the same file.
    const QString roundabout = QDir::root().filePath(QStringLiteral("tmp/../bana7.kvbana"));
    EXPECT_EQ(recenttracks::withOpened(again, roundabout).count(file(7)), 1);
}

TEST(RecentTracks, TheMenuShowsTheTracksNames)
{
    const struct
    {
        int index;
        const char *path;
        const char *name;
        const char *text;
    } cases[] = {
        {0, "/klass/Skolgården.kvbana", "Skolgården", "&1 Skolgården"},
        {1, "/klass/bana2.kvbana", "Runt huset", "&2 Runt huset (bana2.kvbana)"},
        {2, "/klass/gård.kvbana", "", "&3 gård"},
        {9, "/klass/x.kvbana", "Kvarn & bro", "1&0 Kvarn && bro (x.kvbana)"},
        {3, "/klass/a&b.kvbana", "", "&4 a&&b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(recenttracks::menuText(c.index, QString::fromUtf8(c.path), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.text))
            << c.text;
}
