// `kurvlek FILE.kvl`: the file named on the command line is opened as "Öppna" opens it, once the
// window is on view; and the arguments the window reads.
#include "filesfixture.h"

#include "app/window/commandline.h"
#include "core/track/catalogue.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

/// Anna's file of track 4, saved by the program itself.
QString savedOnTrackFour(Files &a)
{
    EXPECT_TRUE(a.choose(4));
    a.setLines({u"Kör framåt(10)"_s, u"Sväng höger(90)"_s});
    a.edit();
    const QString file = a.path(u"elev.kvl"_s);
    a.save(file);
    return file;
}

TEST(StartFile, TheOwnerDialogFirstThenTheFilesTrack)
{
    Files a;
    const QString file = savedOnTrackFour(a);

    struct Case
    {
        const char *password;
        bool opens;
    };
    for (const Case c : {Case{"hemligt", true}, Case{"fel", false}}) {
        SCOPED_TRACE(c.password);
        Files b;
        b.prompter.dialogAnswers << [&](QDialog &dialog) {
            // The window is on view behind the dialog, and nothing of the file is shown yet.
            EXPECT_TRUE(b.form.isVisible());
            EXPECT_EQ(b.form.windowTitle(), catalogue::plainTitle());
            const bool ok = owner(u"Anna"_s, QString::fromUtf8(c.password))(dialog);
            return ok;
        };
        b.form.openAtStart(file);
        EXPECT_TRUE(b.asked().isEmpty()) << "nothing is asked before the event loop runs";
        QCoreApplication::processEvents();
        if (c.opens) {
            EXPECT_EQ(b.asked(), QStringList{u"dialog: Namn och lösenord"_s});
            EXPECT_EQ(b.form.windowTitle(), catalogue::title(4));
            EXPECT_EQ(b.listLines(),
                      (QStringList{u"Kör framåt(10)"_s, u"Sväng höger(90)"_s, u"Lasta"_s}));
        } else {
            // A wrong password keeps the dialog open; the pupil gives up with "Avbryt".
            EXPECT_EQ(b.asked(), (QStringList{u"dialog: Namn och lösenord"_s,
                                              u"message: Namn eller lösenord stämmer inte"_s,
                                              u"message: Kunde inte öppna filen"_s}));
            EXPECT_EQ(b.form.windowTitle(), catalogue::plainTitle());
        }
    }
}

TEST(StartFile, AFileThatCannotBeReadGetsTheMessageOfOppnaWithItsName)
{
    Files a;
    const std::pair<QString, QString> cases[] = {
        {u"saknas.kvl"_s, u"Filen finns inte."_s},
        {u"mapp.kvl"_s, u"Det är ingen vanlig fil."_s},
    };
    for (const auto &[name, why] : cases) {
        SCOPED_TRACE(name.toStdString());
        const QString path = a.path(name);
        if (name == u"mapp.kvl"_s) {
            ASSERT_TRUE(QDir().mkdir(path));
        }

        Files menu;
        menu.prompter.fileAnswers << path;
        menu.form.MenuItem21Click();
        const QStringList fromMenu = menu.prompter.messages();

        Files start;
        start.form.openAtStart(path);
        QCoreApplication::processEvents();
        EXPECT_EQ(fromMenu, QStringList{u"Kunde inte öppna filen\n"_s + path + u'\n' + why});
        EXPECT_EQ(start.prompter.messages(), fromMenu);
    }
}

TEST(StartFile, TheWindowTakesOneFileAndNoUnknownOption)
{
    struct Case
    {
        QStringList arguments;
        QString file;
        bool error;
    };
    const Case cases[] = {
        {{u"kurvlek"_s}, {}, false},
        {{u"kurvlek"_s, u"/hem/elev/bana.kvl"_s}, u"/hem/elev/bana.kvl"_s, false},
        {{u"kurvlek"_s, u"a.kvl"_s, u"b.kvl"_s}, {}, true},
        {{u"kurvlek"_s, u"--flyg"_s}, {}, true},
    };
    for (const Case &c : cases) {
        const commandline::Start start = commandline::read(c.arguments);
        EXPECT_EQ(start.file, c.file) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(!start.error.isEmpty(), c.error) << c.arguments.join(u' ').toStdString();
    }
}

/// What a program prints on the terminal, run where no display is.
struct Terminal
{
    int exitCode = -1;
    QString out;
    QString error;
};

Terminal runWithoutDisplay(const QString &program, const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(CommandLine, HelpAndVersionInSwedishWithoutADisplay)
{
    struct Program
    {
        QString path;
        QString name;
        QStringList options; // each one listed by --help
    };
    const Program programs[] = {
        {QStringLiteral(KURVLEK_EXE), u"kurvlek"_s, {}},
        {QStringLiteral(KURVLEK_DRIVE),
         u"kurvlek-drive"_s,
         {u"--data <MAPP>"_s, u"--demo"_s, u"--record"_s, u"--speed <1-5>"_s, u"--max-ms <MS>"_s,
          u"--file <FIL.kvl>"_s, u"--solution <BANA>"_s}},
    };
    for (const Program &program : programs) {
        SCOPED_TRACE(program.name.toStdString());
        const Terminal help = runWithoutDisplay(program.path, {u"--help"_s});
        EXPECT_EQ(help.exitCode, 0) << help.error.toStdString();
        for (const QString &text :
             QStringList{u"Användning: "_s, u"Flaggor:"_s, u"Argument:"_s, u"-h, --help"_s,
                         u"Visar hjälp om flaggorna."_s, u"Visar programmets version."_s} +
                 program.options)
            EXPECT_TRUE(help.out.contains(text)) << text.toStdString() << "\n"
                                                 << help.out.toStdString();
        EXPECT_FALSE(help.out.contains(u"Displays"_s)) << help.out.toStdString();

        const Terminal version = runWithoutDisplay(program.path, {u"--version"_s});
        EXPECT_EQ(version.exitCode, 0);
        EXPECT_EQ(version.out,
                  program.name + u" "_s + QStringLiteral(KURVLEK_VERSION_TEXT) + u'\n');

        // A mistake is told on standard error, before any window would be made.
        const Terminal wrong = runWithoutDisplay(program.path, {u"--flyg"_s, u"1"_s, u"-"_s});
        EXPECT_NE(wrong.exitCode, 0);
        EXPECT_TRUE(wrong.error.contains(u"\"--flyg\""_s)) << wrong.error.toStdString();
    }
}

// A limit on the size of written files (`ulimit -f`) must not end the window and the unsaved
// work with it: the program takes the failed write instead of the signal, from its first line
// on. Its help text written to a file past the limit shows it without any window.
TEST(CommandLine, AFileSizeLimitFailsAWriteInsteadOfEndingTheProgram)
{
    QTemporaryDir dir;
    QProcess p;
    p.setStandardOutputFile(dir.filePath(u"hjälp.txt"_s));
    p.setChildProcessModifier([] {
        rlimit tiny{};
        ::getrlimit(RLIMIT_FSIZE, &tiny);
        tiny.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &tiny);
    });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KURVLEK_EXE), {u"--help"_s});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "ended by signal " << p.exitCode();
    EXPECT_EQ(QFileInfo(dir.filePath(u"hjälp.txt"_s)).size(), 16);
}

} // namespace
