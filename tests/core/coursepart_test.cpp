#include "core/files/programfile.h"
#include "core/files/programparts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString courseId = u"0123456789abcdef0123456789abcdef"_s;

programfile::Content withWork()
{
    programfile::Content c;
    c.owner = u"Åsa"_s;
    c.password = u"$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHQ$aGFzaA"_s; // as the writer requires
    c.title = u"Kurvlek - bana 2"_s;
    c.work.RESARR[2] = {3, 1, 2};
    c.work.own = {{u"1f2e"_s, u"v1"_s, u"Skolgården"_s, {2, 0, 1}, {u"Lasta"_s}}};
    return c;
}

// The course the pupil plays comes back from the file with the work on its tracks; work
// without a course is written as before the part existed.
TEST(CoursePart, ComesBackWithTheWorkAndLeavesOtherFilesAlone)
{
    programfile::Content c = withWork();
    const QByteArray without = programfile::write(c);
    c.work.courseId = courseId;
    c.work.courseName = u"Höstterminen & våren"_s;
    const QByteArray file = programfile::write(c);
    ASSERT_NE(file, without);
    const auto back = programfile::read(file);
    ASSERT_TRUE(std::holds_alternative<programfile::Content>(back));
    EXPECT_EQ(std::get<programfile::Content>(back), c);
    EXPECT_EQ(programfile::write(std::get<programfile::Content>(back)), file);
}

// A damaged course part is refused with a sentence naming the part; nothing half-read counts.
TEST(CoursePart, DamagedValuesAreRefused)
{
    const struct
    {
        QList<QByteArray> values;
    } cases[] = {
        {{}},
        {{courseId.toUtf8()}},
        {{courseId.toUtf8(), "Kurs", "mer"}},
        {{"0123", "Kurs"}},
        {{courseId.toUpper().toUtf8(), "Kurs"}},
        {{courseId.toUtf8(), "  "}},
        {{courseId.toUtf8(), QByteArray(4001, 'a')}},
    };
    for (const auto &c : cases) {
        Workspace work;
        const auto problem = programparts::read({"course", c.values}, work);
        ASSERT_TRUE(problem.has_value()) << c.values.size();
        EXPECT_TRUE(problem->startsWith(u"Delen \"course\" är skadad: kursens"_s))
            << problem->toStdString();
        EXPECT_TRUE(work.courseId.isEmpty());
    }
    Workspace work;
    EXPECT_FALSE(programparts::read({"course", {courseId.toUtf8(), QByteArray(4000, 'a')}}, work));
    EXPECT_EQ(work.courseName.size(), 4000);
}

} // namespace
