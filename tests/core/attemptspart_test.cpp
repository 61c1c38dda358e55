#include "core/attempts/attemptlog.h"
#include "core/files/programfile.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using programfile::Content;

namespace {

Content withOwner()
{
    Content c;
    c.owner = u"Åsa"_s;
    c.password = u"$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHQ$aGFzaA"_s;
    c.panelTop = 12;
    c.title = u"Kurvlek - bana 1"_s;
    return c;
}

Content readBack(const QByteArray &file)
{
    auto read = programfile::read(file);
    if (const auto *e = std::get_if<programfile::ReadError>(&read)) {
        ADD_FAILURE() << e->line << ": " << e->text.toStdString();
        return {};
    }
    return std::get<Content>(read);
}

/// A pupil's way on one track: `count` attempts of lists of `lines` lines, each changing a
/// line or two of the one before, now and then adding or taking one away.
TrackAttempts way(int count, int lines, quint32 seed)
{
    QRandomGenerator random(seed);
    QStringList list;
    for (int i = 0; i < lines; ++i)
        list << u"Kör framåt(%1)"_s.arg(random.bounded(10, 900));
    const QString outcomes[] = {u"crash"_s, u"ended"_s, u"stopped"_s, u"goal"_s};
    TrackAttempts t;
    QDateTime when(QDate(2026, 2, 3), QTime(10, 0));
    for (int k = 0; k < count; ++k) {
        for (int changes = 1 + int(random.bounded(2)); changes > 0; --changes)
            list[random.bounded(list.size())] = u"Sväng höger(%1)"_s.arg(random.bounded(1, 360));
        if (random.bounded(10) == 0)
            list.insert(random.bounded(list.size()), u"Pausa(500)"_s);
        if (random.bounded(10) == 0 && list.size() > 1)
            list.removeAt(random.bounded(list.size()));
        when = when.addSecs(random.bounded(20, 300));
        const QString outcome = outcomes[random.bounded(4)];
        attemptlog::add(t, Attempt{when, list, 1 + int(random.bounded(5)), outcome,
                                   int(random.bounded(1, int(list.size()) + 1)),
                                   outcome == u"crash"_s ? u"wall"_s : QString()});
    }
    return t;
}

} // namespace

// Every track's attempts come back equal, whatever their lists hold; a track file's too.
TEST(AttemptsPart, AttemptsComeBackEqual)
{
    Content c = withOwner();
    c.work.lists[3] = {u"Lasta"_s};
    TrackAttempts &t = c.work.attempts[3];
    const QDateTime when(QDate(2026, 5, 1), QTime(13, 5, 9));
    const QStringList odd{QString(), u"a\\nb"_s, u"två\nrader"_s, u"\\"_s, u"¤"_s, u" "_s};
    t.attempts = {
        Attempt{when, {}, 1, u"ended"_s, 0, {}},
        Attempt{when.addSecs(40), odd, 5, u"crash"_s, 3, u"barrier1"_s},
        Attempt{{}, odd, 2, u"stopped"_s, 6, {}},                  // the same list again
        Attempt{when.addDays(1), odd.mid(2), 1, u"goal"_s, 4, {}}, // lines taken from the front
        Attempt{when.addDays(1), {QString()}, 1, u"too-long"_s, 1, {}},
        Attempt{when.addDays(2), {QString(), QString()}, 3, u"no-log"_s, 2, {}},
    };
    t.dropped = 1234;
    c.work.attempts[10] = way(200, 60, 7);
    c.work.own = {{u"1f2e"_s, u"v1"_s, u"Skolgården"_s, {}, {}, 0, way(3, 5, 8)}};
    const QByteArray file = programfile::write(c);
    EXPECT_EQ(readBack(file), c);
    EXPECT_EQ(programfile::write(readBack(file)), file);
}

// An older Kurvlek finds no number in line 4 of a file with attempts and refuses it, as it does
// every file with parts; a file without attempts is written exactly as before.
TEST(AttemptsPart, OnlyAFileWithAttemptsIsMarked)
{
    Content c = withOwner();
    c.work.lists[1] = {u"Kör framåt(100)"_s};
    const QByteArray without = programfile::write(c);
    EXPECT_EQ(programfile::cryptoff(without.split('\n')[3].trimmed()), "12");

    c.work.attempts[1] = way(1, 1, 3);
    const QByteArray with = programfile::write(c);
    const QByteArray line4 = programfile::cryptoff(with.split('\n')[3].trimmed());
    EXPECT_EQ(line4, "4:12");
    bool isNumber = true;
    line4.toInt(&isNumber);
    EXPECT_FALSE(isNumber);
    c.work.attempts[1] = {};
    EXPECT_EQ(programfile::write(c), without);
}

// Ten tracks of 200 attempts of 60 lines, each a change of a few lines, stay under 1 MB.
TEST(AttemptsPart, TenTracksOfTwoHundredAttemptsStayUnderAMegabyte)
{
    Content c = withOwner();
    for (int n = 1; n <= Workspace::trackCount; ++n) {
        c.work.attempts[size_t(n)] = way(200, 60, quint32(n));
        c.work.lists[size_t(n)] = c.work.attempts[size_t(n)].attempts.last().list;
    }
    const QByteArray file = programfile::write(c);
    EXPECT_LT(file.size(), 1024 * 1024);
    EXPECT_EQ(readBack(file), c);
}

// A damaged value is refused with a sentence that names the part.
TEST(AttemptsPart, DamagedValuesAreRefused)
{
    Content c = withOwner();
    c.work.attempts[2].attempts = {
        Attempt{{}, {u"Lasta"_s, u"Kör framåt(5)"_s}, 1, u"ended"_s, 2, {}}};
    const QByteArray file = programfile::write(c);
    QList<QByteArray> lines = file.split('\n');
    // After the ten blocks: the number of parts, the name, the number of values, the values.
    qsizetype name = 0;
    while (programfile::cryptoff(lines[name].trimmed()) != "attempts")
        ++name;
    ASSERT_EQ(programfile::cryptoff(lines[name + 2].trimmed()), "2 0 1");
    const auto with = [&](qsizetype at, const QByteArray &value) {
        QList<QByteArray> changed = lines;
        changed[at] = programfile::crypton(value) + '\r';
        return changed.join('\n');
    };
    const QByteArray fine = "- 1 ended 2 - 0 0\nLasta\nKör framåt(5)";
    ASSERT_EQ(programfile::cryptoff(lines[name + 3].trimmed()), fine);
    const struct
    {
        qsizetype at;
        QByteArray value;
    } cases[] = {
        {name + 2, "2 0"},
        {name + 2, "2 0 2"},  // more attempts than values
        {name + 2, "2 -1 1"}, // dropped below zero
        {name + 2, "2 0 201"},
        {name + 2, "11 0 1"}, // no such track
        {name + 2, "2 0 0"},  // a track without attempts
        {name + 3, "- 1 ended 2 -"},
        {name + 3, "2026-13-01T10:00:00 1 ended 2 - 0 0"},
        {name + 3, "- 0 ended 2 - 0 0"},
        {name + 3, "- 6 ended 2 - 0 0"},
        {name + 3, "- 1 Mål 2 - 0 0"},
        {name + 3, "- 1 ended x - 0 0"},
        {name + 3, "- 1 ended 2 - 1 0"}, // keeps a line of no attempt before it
        {name + 3, "- 1 ended 2 - 0 0\nbad\\escape"},
    };
    for (const auto &k : cases) {
        auto read = programfile::read(with(k.at, k.value));
        const auto *e = std::get_if<programfile::ReadError>(&read);
        ASSERT_TRUE(e) << k.value.toStdString();
        EXPECT_TRUE(e->text.contains(u"Delen \"attempts\" är skadad"_s) ||
                    e->text.startsWith(u"Filen tar slut"_s))
            << k.value.toStdString() << ": " << e->text.toStdString();
    }
}
