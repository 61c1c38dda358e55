/*
 * Turns the program's arguments into either a finished answer on the terminal or a file for the
 * window to open. One shared description sets up each parser, so both readings of the arguments
 * accept the same options. The first reading works on the raw argv and makes an application object
 * only once there is something to print; the second takes a list of arguments and returns a file
 * or an error text.
 */
#include "app/window/commandline.h"

#include "core/cli/parsertexts.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace commandline {

QString version()
{
    return QStringLiteral(KURVLEK_VERSION);
}

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("\nKurvlek: skriv en lista med körinstruktioner och låt timmerbilen köra "
                       "den genom en av tio banor.\n"
                       "Med en programfil (.kvl) öppnas den som med \"Öppna\" när fönstret "
                       "visas: först namn och lösenord, sedan banan som filen sparades på. "
                       "Med en banfil (.kvbana) öppnas banan som med \"Öppna bana…\", med "
                       "en kursfil (.kvkurs) kursen som med \"Öppna kurs…\".\n"
                       "\n"
                       "Inställningar: en administratör ger alla elever samma start i "
                       "/etc/xdg/Kurvlek/Kurvlek.conf (första mappen i XDG_CONFIG_DIRS). Under "
                       "[Standard]: hastighet=1-5 (bilens fart), spelläge=true|false, "
                       "ledtrådar=true|false (ledtrådar efter misslyckade körningar) och "
                       "klassmapp=/mapp (där fildialogerna och klassöversikten öppnas). Under "
                       "[Lås]: spelläge=true, hastighet=true och ledtrådar=true, så att eleven "
                       "inte kan ändra "
                       "dem. Elevens egna inställningar i ~/.config/Kurvlek/Kurvlek.conf gäller "
                       "där inget är låst. Ett värde som inte kan läsas hoppas över."));
    parser.addHelpOption();
    parser.addVersionOption();
    // This only feeds the help text: the parser itself accepts any number of files, so read() has
    // to count them.
    parser.addPositionalArgument(QStringLiteral("FIL"),
                                 QStringLiteral("En programfil (.kvl), banfil (.kvbana) eller "
                                                "kursfil (.kvkurs) att öppna."),
                                 QStringLiteral("[FIL]"));
}

std::optional<int> answerWithoutWindow(int argc, char **argv)
{
    // No application object exists yet to supply the arguments, so they are decoded here from the
    // local 8-bit encoding.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    describe(parser);
    // Qt's own options (-platform ...) are unknown here; they matter only to the window. They
    // have one dash, and this parser reads "-platform" as the letters p, l, a ...: an unknown
    // name of more than one letter was given with two dashes, and is a mistake.
    parser.parse(arguments);
    // Keeps the first long unknown name: "--helpp" gives "helpp" and ends in exit code 1, while
    // "-x" gives the single letter "x" and is passed over.
    QString unknown;
    for (const QString &name : parser.unknownOptionNames()) {
        if (name.size() > 1 && unknown.isEmpty())
            unknown = name;
    }
    const bool help =
        parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"));
    const bool showVersion = parser.isSet(QStringLiteral("version"));
    if (!help && !showVersion && unknown.isEmpty())
        return std::nullopt;

    // Made only past the early return, since a process can hold just one application object at a
    // time and the window needs its own.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kurvlek"));
    QCoreApplication::setApplicationVersion(version());
    // Declared after the application object, so it is destroyed first; installing it does not hand
    // over ownership.
    ParserTexts texts;
    QCoreApplication::installTranslator(&texts);
    // Checked before help and version, so "--help --helpp" is still an error.
    if (!unknown.isEmpty()) {
        std::fprintf(stderr, "kurvlek: okänd flagga \"--%s\"\nSe \"kurvlek --help\".\n",
                     unknown.toLocal8Bit().constData());
        return 1;
    }
    // Described again now that the texts are Swedish: the parser takes the help option's text
    // when the option is added.
    QCommandLineParser swedish;
    describe(swedish);
    // Help wins when both options are given.
    const QString text = help ? swedish.helpText() : QStringLiteral("kurvlek %1\n").arg(version());
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return 0;
}

Start read(const QStringList &arguments)
{
    QCommandLineParser parser;
    describe(parser);
    Start start;
    // parse() only reports failure, where process() would end the program itself.
    if (!parser.parse(arguments)) {
        start.error = parser.errorText();
        return start;
    }
    const QStringList files = parser.positionalArguments();
    // With two files the error says "inte 2" and the file stays empty; neither is picked.
    if (files.size() > 1)
        start.error = QStringLiteral("bara en fil kan öppnas, inte %1").arg(files.size());
    else if (!files.isEmpty())
        start.file = files.first();
    return start;
}

} // namespace commandline
