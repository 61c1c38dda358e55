// kurvlek-drive --class FOLDER --course FILE --pdf: the class report seen through a course.

#include "coursefixture.h"
#include "pdfreading.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(CourseReport, TheTableHasTheCourseColumnsAndThePagesComeInTheCourseOrder)
{
    const CourseClass c;
    QTemporaryDir out;
    const QString pdf = out.filePath(u"kurs.pdf"_s);
    QProcess p;
    p.start(QStringLiteral(KURVLEK_DRIVE),
            {u"--data"_s, QStringLiteral(KURVLEK_SOURCE_DIR "/data/"), u"--class"_s, c.path(),
             u"--course"_s, c.coursePath(), u"--pdf"_s, pdf});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    const QString table = pdfreading::text(pdf, 1, 1);
    for (const QString &wanted : {u"klara"_s, u"längst"_s, u"Kurs: Vårterminen."_s, u"1 = Bana 2"_s,
                                  u"2 = Skolgården"_s, u"3 = Bana 5"_s})
        EXPECT_TRUE(table.contains(wanted)) << wanted.toStdString() << " not in:\n"
                                            << table.toStdString();
    // Ada's track 1 is no track of the course: no page. Bea's two, then Cid's three, each in
    // the course's order (track 5 after Skolgården, which a class without the course puts last).
    ASSERT_EQ(pdfreading::pages(pdf), 1 + 2 + 3);
    const std::pair<QString, QString> pages[] = {{u"Bea"_s, u"Bana 2"_s},
                                                 {u"Bea"_s, u"Skolgården"_s},
                                                 {u"Cid"_s, u"Bana 2"_s},
                                                 {u"Cid"_s, u"Skolgården"_s},
                                                 {u"Cid"_s, u"Bana 5"_s}};
    for (int i = 0; i < 5; ++i) {
        const QString text = pdfreading::text(pdf, 2 + i, 2 + i);
        for (const QString &wanted : {pages[i].first, pages[i].second})
            EXPECT_TRUE(text.contains(wanted))
                << "page " << 2 + i << ": " << wanted.toStdString() << " not in:\n"
                << text.toStdString();
    }
}
