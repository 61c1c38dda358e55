// kurvlek-drive: runs an instruction program on a track without a window and prints how the
// run ended as one JSON object.
//
//   kurvlek-drive [--data DIR] [--demo] [--record] [--speed S] [--max-ms MS] TRACK PROGRAM
//   kurvlek-drive [--data DIR] [--demo] [--record] [--speed S] [--max-ms MS] --track
//   FILE.kvbana PROGRAM
//   kurvlek-drive [--data DIR] [--demo] [--record] [--speed S] [--max-ms MS] [--tracks DIR]
//   --file FILE.kvl [TRACK]
//   kurvlek-drive --solution TRACK
//   kurvlek-drive [--data DIR] [--speed S] [--max-ms MS] [--tracks DIR] --class FOLDER
//   [--course FILE.kvkurs] [--csv | --pdf FILE.pdf]
//   kurvlek-drive [--data DIR] --export-track TRACK FILE.kvbana
//
// PROGRAM is a UTF-8 text file with one instruction line per line ("-" reads standard input).
// With --file the stored lists of a program file are driven, each track's (or TRACK's), one
// JSON object a line, then the work on each track file it keeps, driven on the track file of
// that track found in the file's folder (or --tracks DIR). --track drives PROGRAM on the track of
// a track file. Every run stops after MS logical milliseconds (default one hour).
// Without --data the pictures are found as the window finds them. --solution prints the
// built-in sample of a track in the same form, so that it can be piped into a drive. --class
// checks every program file of a folder: one JSON object a file, or with --csv a spreadsheet, or
// with --pdf the class report on paper (the table, then a page for each stored list). With
// --course the class is seen through a course: its tracks in its order, how many each pupil
// has reached and the furthest open to each.
// --export-track writes a built-in track as a track file, for a teacher to start from.
// --help and --version answer in Swedish; the man page is made from --help.

#include "core/cli/parsertexts.h"
#include "core/course/coursefileopen.h"
#include "core/files/nativename.h"
#include "core/files/randomid.h"
#include "core/files/regularfile.h"
#include "core/program/instruction.h"
#include "core/program/solutions.h"
#include "core/state/workspace.h"
#include "core/track/builtintrack.h"
#include "core/track/datafolder.h"
#include "core/track/trackfileopen.h"
#include "drive/classcheck.h"
#include "drive/classtable.h"
#include "drive/coursetable.h"
#include "drive/driveresult.h"
#include "drive/filedrive.h"
#include "drive/oneline.h"
#include "drive/trackshelf.h"
#include "paper/classreport.h"
#include "paper/pdffile.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStringDecoder>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>
#include <variant>

namespace {

/// Where the drive's own line goes: standard error, through a stream of the drive's own once
/// main has begun (quietLibraries).
std::FILE *errors = stderr;

/// libpng writes its errors ("libpng error: Not enough image data") with fprintf on the C
/// library's stderr before Qt hears of them, so no Qt message handler can hold them back. The
/// drive keeps its own stream on standard error and points the C library's stderr at
/// /dev/null. What writes to the descriptor itself (a sanitizer's report) still shows.
void quietLibraries()
{
    const int own = ::dup(STDERR_FILENO);
    std::FILE *kept = own >= 0 ? ::fdopen(own, "w") : nullptr;
    std::FILE *nowhere = std::fopen("/dev/null", "w");
    if (!kept || !nowhere) {
        if (kept)
            std::fclose(kept);
        else if (own >= 0)
            ::close(own);
        if (nowhere)
            std::fclose(nowhere);
        return;
    }
    std::setvbuf(kept, nullptr, _IONBF, 0);
    errors = kept;
    stderr = nowhere; // the C library's stderr is a variable that may be set
}

/// One line on standard error, whatever the paths and arguments in it hold, and exit code 2.
int fail(const QString &text)
{
    std::fprintf(errors, "kurvlek-drive: %s\n",
                 oneline::escaped(nativename::shown(text)).toUtf8().constData());
    return 2;
}

const char *usage()
{
    return "användning: kurvlek-drive [--data MAPP] [--demo] [--record] [--speed 1-5] [--max-ms "
           "MS] "
           "BANA PROGRAM, eller ... --track FIL.kvbana PROGRAM, eller ... [--tracks MAPP] --file "
           "FIL.kvl [BANA], eller ... [--tracks MAPP] --class MAPP [--course FIL.kvkurs] [--csv | "
           "--pdf FIL.pdf], eller "
           "kurvlek-drive --solution BANA, eller kurvlek-drive --export-track BANA FIL.kvbana";
}

void printJson(const DriveResult &result)
{
    const QByteArray json = toJson(result);
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::optional<int> trackNumber(const QString &text)
{
    const auto track = instruction::toInt32(text);
    if (!track || *track < 1 || *track > 10)
        return std::nullopt;
    return *track;
}

QString badTrack(const QString &text)
{
    return QStringLiteral("banan ska vara 1 till 10, inte \"%1\"").arg(text);
}

/// The sample solution of a track, one line per line.
int printSolution(int track)
{
    for (const QString &line : solutions::forTrack(track)) {
        const QByteArray bytes = line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    }
    return 0;
}

/// The bytes of PROGRAM: standard input for "-", else a regular file, read without waiting on a
/// pipe or device. Either has the bounds of a program file (programfile::maxFileSize bytes,
/// maxLines lines): standard input is read only to one byte past the bound.
std::variant<QByteArray, QString> readProgram(const QString &path)
{
    const bool standardInput = path == QLatin1String("-");
    auto program =
        standardInput ? programfile::readStream(STDIN_FILENO) : programfile::readFile(path);
    if (auto *bytes = std::get_if<QByteArray>(&program))
        return std::move(*bytes);
    const auto problem = std::get<programfile::FileProblem>(program);
    if (standardInput)
        return QStringLiteral("kan inte läsa programmet från standard in: %1")
            .arg(programfile::problemText(problem));
    return QStringLiteral("kan inte läsa programfilen \"%1\": %2")
        .arg(path, filedrive::problemText(path, problem));
}

/// The lines of PROGRAM (a file, or standard input for "-"): UTF-8, a byte order mark and
/// carriage returns dropped.
std::variant<QStringList, QString> programLines(const QString &programPath)
{
    const auto program = readProgram(programPath);
    if (const QString *error = std::get_if<QString>(&program))
        return *error;
    const QByteArray &bytes = std::get<QByteArray>(program);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QStringLiteral("programfilen %1 är inte UTF-8").arg(programPath);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

/// Without --data, the pictures are looked for as the window looks for them.
std::optional<QString> findData(HeadlessStage::Options &options)
{
    if (!options.dataDir.isEmpty())
        return std::nullopt;
    const datafolder::Lookup data =
        datafolder::find(QDir::currentPath(), QCoreApplication::applicationDirPath());
    if (data.folder.isEmpty())
        return datafolder::notFound(data.lookedIn);
    options.dataDir = data.folder;
    return std::nullopt;
}

/// --file: every track's stored list, then the work on each track file, or only TRACK's list.
int driveFile(const QString &path, const QStringList &positional, HeadlessStage::Options options)
{
    if (positional.size() > 1)
        return fail(QString::fromUtf8(usage()));
    int first = 1;
    int last = 10;
    if (!positional.isEmpty()) {
        const auto track = trackNumber(positional[0]);
        if (!track)
            return fail(badTrack(positional[0]));
        first = last = *track;
    }
    const auto content = filedrive::read(path);
    if (const QString *error = std::get_if<QString>(&content))
        return fail(*error);
    if (auto error = findData(options))
        return fail(*error);
    for (int track = first; track <= last; ++track) {
        const auto result =
            filedrive::driveTrack(std::get<programfile::Content>(content), track, options);
        if (const QString *error = std::get_if<QString>(&result))
            return fail(*error);
        printJson(std::get<DriveResult>(result));
    }
    if (!positional.isEmpty())
        return 0;
    const auto &file = std::get<programfile::Content>(content);
    TrackShelf shelf(options.trackFolder);
    for (qsizetype i = 0; i < file.work.own.size(); ++i) {
        const auto result = filedrive::driveOwn(file, i, path, shelf, options);
        if (const QString *error = std::get_if<QString>(&result))
            return fail(*error);
        printJson(std::get<DriveResult>(result));
    }
    return 0;
}

/// --track: PROGRAM on the track of a track file.
int driveTrackFile(const QString &trackPath, const QString &programPath,
                   HeadlessStage::Options options)
{
    const auto lines = programLines(programPath);
    if (const QString *error = std::get_if<QString>(&lines))
        return fail(*error);
    const auto track = trackfileopen::read(trackPath);
    if (const QString *error = std::get_if<QString>(&track))
        return fail(*error);
    if (auto error = findData(options))
        return fail(*error);
    auto result = headlessDrive(std::get<TrackData>(track), TrackSlot::own(0).number(),
                                std::get<QStringList>(lines), options);
    if (const QString *error = std::get_if<QString>(&result))
        return fail(*error);
    // A teacher drives a draft here to see how far it is; the result says it is one.
    std::get<DriveResult>(result).draft = std::get<TrackData>(track).draft;
    printJson(std::get<DriveResult>(result));
    return 0;
}

/// --export-track: built-in track `number` written as a track file; the file is whole or not
/// there.
int exportTrack(int number, const QString &dataDir, const QString &path)
{
    auto track = builtintrack::read(number, dataDir);
    if (const QString *error = std::get_if<QString>(&track))
        return fail(*error);
    std::get<TrackData>(track).id = randomid::make(); // a new track, the teacher's from now on
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(trackfile::write(std::get<TrackData>(track))) < 0 || !file.commit())
        return fail(QStringLiteral("banfilen %1 kunde inte skrivas").arg(path));
    return 0;
}

/// The options of kurvlek-drive, in the order --help lists them. One more option is one more
/// member here, one more entry in `all()` and one more case in `read()`.
struct DriveOptions
{
    QCommandLineOption data{QStringLiteral("data"),
                            QStringLiteral("Läser bilderna ur MAPP. Utan flaggan hittas de som "
                                           "fönstret hittar dem: data/ i arbetsmappen, "
                                           "kurvlek/data i skrivbordets datamappar "
                                           "(XDG_DATA_DIRS), share/kurvlek/data bredvid "
                                           "programmets bin/."),
                            QStringLiteral("MAPP")};
    QCommandLineOption demo{QStringLiteral("demo"),
                            QStringLiteral("Kör som en demonstration (\"Kör igenom\").")};
    QCommandLineOption record{QStringLiteral("record"),
                              QStringLiteral("Lägger till hela körningens förlopp (nyckeln "
                                             "\"record\").")};
    QCommandLineOption speed{QStringLiteral("speed"),
                             QStringLiteral("Bilens fart, 1 till 5 (som i fönstret)."),
                             QStringLiteral("1-5")};
    QCommandLineOption maxMs{QStringLiteral("max-ms"),
                             QStringLiteral("Stoppar en körning efter MS logiska millisekunder "
                                            "(förval 3600000, en timme)."),
                             QStringLiteral("MS")};
    QCommandLineOption file{QStringLiteral("file"),
                            QStringLiteral("Kör de sparade listorna i en programfil, alla banors "
                                           "eller bara BANAs, en JSON-rad per bana."),
                            QStringLiteral("FIL.kvl")};
    QCommandLineOption trackFile{QStringLiteral("track"),
                                 QStringLiteral("Kör PROGRAM på banan i en banfil (FIL.kvbana) i "
                                                "stället för en inbyggd bana; nyckeln \"track\" "
                                                "får banans namn."),
                                 QStringLiteral("FIL.kvbana")};
    QCommandLineOption tracks{QStringLiteral("tracks"),
                              QStringLiteral("Med --file och --class: letar efter banfilerna till "
                                             "elevernas egna banor i MAPP. Utan flaggan letas de "
                                             "i programfilens mapp (klassens mapp)."),
                              QStringLiteral("MAPP")};
    QCommandLineOption classFolder{QStringLiteral("class"),
                                   QStringLiteral("Kör alla programfiler i MAPP, varje banas "
                                                  "sparade lista, en JSON-rad per fil."),
                                   QStringLiteral("MAPP")};
    QCommandLineOption course{QStringLiteral("course"),
                              QStringLiteral("Med --class: visar klassen genom en kurs "
                                             "(FIL.kvkurs): kursens banor i dess ordning, "
                                             "kolumnen klara (banor i mål) och längst (den "
                                             "sista banan som är öppen för eleven). Kursens "
                                             "egna banor körs på kursfilens banor."),
                              QStringLiteral("FIL.kvkurs")};
    QCommandLineOption csv{QStringLiteral("csv"),
                           QStringLiteral("Med --class: skriver tabellen som CSV för ett "
                                          "kalkylblad (UTF-8, semikolon).")};
    QCommandLineOption pdf{QStringLiteral("pdf"),
                           QStringLiteral("Med --class: skriver klassens rapport som PDF: "
                                          "tabellen, sedan en sida för varje sparad lista."),
                           QStringLiteral("FIL.pdf")};
    QCommandLineOption solution{QStringLiteral("solution"),
                                QStringLiteral("Skriver banans inbyggda exempellösning, en "
                                               "instruktion per rad."),
                                QStringLiteral("BANA")};
    QCommandLineOption exportTrack{QStringLiteral("export-track"),
                                   QStringLiteral("Skriver den inbyggda banan BANA som en banfil "
                                                  "(FIL.kvbana), att börja en egen bana från."),
                                   QStringLiteral("BANA")};

    QList<QCommandLineOption> all() const
    {
        return {data,   demo,        record, speed, maxMs, file,     trackFile,
                tracks, classFolder, course, csv,   pdf,   solution, exportTrack};
    }
};

void describe(QCommandLineParser &parser, const DriveOptions &options)
{
    parser.setApplicationDescription(QStringLiteral(
        "\nKör ett körprogram på en bana utan fönster och skriver hur körningen slutade som ett "
        "JSON-objekt på en rad.\n"
        "\n"
        "  kurvlek-drive [flaggor] BANA PROGRAM\n"
        "\n"
        "  kurvlek-drive [flaggor] --track FIL.kvbana PROGRAM\n"
        "\n"
        "  kurvlek-drive [flaggor] [--tracks MAPP] --file FIL.kvl [BANA]\n"
        "\n"
        "  kurvlek-drive [flaggor] [--tracks MAPP] --class MAPP [--course FIL.kvkurs] [--csv | "
        "--pdf FIL.pdf]\n"
        "\n"
        "  kurvlek-drive --solution BANA\n"
        "\n"
        "  kurvlek-drive [--data MAPP] --export-track BANA FIL.kvbana\n"
        "\n"
        "PROGRAM är en textfil i UTF-8 med en instruktion per rad (\"-\" läser standard in). "
        "Med --file och --class körs också elevens arbete på banfilers banor, på den banfil i "
        "mappen som håller samma bana; saknas den står det \"bana saknas\". "
        "Ett fel ger en rad på standard fel och slutkoden 2."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions(options.all());
    parser.addPositionalArgument(QStringLiteral("BANA"),
                                 QStringLiteral("Banans nummer, 1 till 10."));
    parser.addPositionalArgument(QStringLiteral("PROGRAM"),
                                 QStringLiteral("Programmet som ska köras, \"-\" för standard in."),
                                 QStringLiteral("[PROGRAM]"));
}

/// The options' values into `run`; a text when one is wrong.
std::optional<QString> read(const QCommandLineParser &parser, const DriveOptions &o,
                            HeadlessStage::Options &run)
{
    if (parser.isSet(o.data)) {
        run.dataDir = parser.value(o.data);
        if (!run.dataDir.endsWith(QLatin1Char('/')))
            run.dataDir += QLatin1Char('/');
    }
    run.demonstration = parser.isSet(o.demo);
    run.record = parser.isSet(o.record);
    if (parser.isSet(o.speed)) {
        const QString text = parser.value(o.speed);
        const auto speed = instruction::toInt32(text);
        if (!speed || *speed < 1 || *speed > 5)
            return QStringLiteral("farten ska vara 1 till 5, inte \"%1\"").arg(text);
        run.speed = *speed;
    }
    if (parser.isSet(o.maxMs)) {
        bool ok = false;
        const qint64 ms = parser.value(o.maxMs).toLongLong(&ok);
        if (!ok || ms < 0)
            return QStringLiteral("--max-ms ska följas av ett antal millisekunder; ") +
                   QString::fromUtf8(usage());
        run.maxMs = ms;
    }
    if (parser.isSet(o.tracks)) {
        run.trackFolder = parser.value(o.tracks);
        if (!nativename::isFolder(run.trackFolder))
            return QStringLiteral("kan inte läsa mappen \"%1\"").arg(run.trackFolder);
    }
    return std::nullopt;
}

/// --class --pdf: the class report, written whole or not at all.
int writeClassPdf(const QString &folder, const QStringList &paths, const QString &pdf,
                  const HeadlessStage::Options &options)
{
    const auto error = writePdf(
        pdf, QStringLiteral("Klassöversikt"), QPageSize(QPageSize::A4),
        [&](QPdfWriter &writer) { return classreport::write(writer, folder, paths, options); });
    if (!error)
        return 0;
    if (error->refused)
        return fail(error->text());
    return fail(QStringLiteral("kan inte skriva \"%1\": %2").arg(pdf, error->reason));
}

/// --pdf paints text, which takes a QGuiApplication: on the offscreen platform unless one is
/// chosen, so that the drive needs no display. Everything else runs without one.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pdf") == 0 || std::strncmp(argv[i], "--pdf=", 6) == 0) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            return std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

/// --class: every program file of a folder, one JSON line a file or, with --csv, a spreadsheet.
int driveClass(const QString &folder, bool csv, const std::optional<QString> &pdf,
               const QStringList &positional, HeadlessStage::Options options)
{
    if (!positional.isEmpty() || options.record || (csv && pdf))
        return fail(QString::fromUtf8(usage()));
    const auto paths = ClassCheck::filesIn(folder);
    if (!paths)
        return fail(QStringLiteral("kan inte läsa mappen \"%1\"").arg(folder));
    if (auto error = findData(options))
        return fail(*error);
    options.pictures = std::make_shared<PictureCache>(); // shared with the report's drives
    ClassCheck check(options);
    if (auto error = check.readTracks())
        return fail(*error);
    if (pdf)
        return writeClassPdf(folder, *paths, *pdf, options);
    const std::vector<FileCheck> files = check.checkAll(*paths);
    const Course *course = options.course.get();
    const QDate today = QDate::currentDate();
    QByteArray out;
    if (csv) {
        out = course ? coursetable::csv(files, *course, today) : classtable::csv(files);
    } else {
        for (const FileCheck &f : files)
            out += (course ? coursetable::jsonLine(f, *course, today) : classtable::jsonLine(f)) +
                   '\n';
    }
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    std::fflush(stdout);
    for (const QString &text : filecheck::leftOutTexts(files))
        std::fprintf(errors, "kurvlek-drive: %s\n", oneline::escaped(text).toUtf8().constData());
    return 0;
}

/// Qt's own warnings (a device that cannot seek, an image over the allocation limit) are not
/// the drive's to print: its output is one JSON line a run, or one line on standard error.
void quietQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        std::fprintf(errors, "kurvlek-drive: %s\n", oneline::escaped(message).toUtf8().constData());
}

} // namespace

int main(int argc, char **argv)
{
    quietLibraries();
    qInstallMessageHandler(quietQt);
    const auto app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kurvlek-drive"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KURVLEK_VERSION));
    ParserTexts texts;
    QCoreApplication::installTranslator(&texts);

    const DriveOptions o;
    QCommandLineParser parser;
    describe(parser, o);
    // The arguments as the system gave them: a file or folder whose name is no UTF-8 (a Latin-1
    // name from an old share) keeps its bytes and can be opened, where Qt's own list of the
    // arguments would have lost them.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << nativename::decode(argv[i]);
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString name = unknown.first();
            return fail(
                QStringLiteral("okänt val \"%1%2\"; ")
                    .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name) +
                QString::fromUtf8(usage()));
        }
        QString error = parser.errorText();
        if (error.endsWith(QLatin1Char('.')))
            error.chop(1);
        return fail(error + QStringLiteral("; ") + QString::fromUtf8(usage()));
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(parser.helpText().toUtf8().constData(), stdout);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("kurvlek-drive %s\n", KURVLEK_VERSION);
        return 0;
    }
    if (parser.isSet(o.solution)) {
        const QString text = parser.value(o.solution);
        const auto track = trackNumber(text);
        return track ? printSolution(*track) : fail(badTrack(text));
    }

    HeadlessStage::Options options;
    if (auto error = read(parser, o, options))
        return fail(*error);
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(o.exportTrack)) {
        const QString text = parser.value(o.exportTrack);
        const auto track = trackNumber(text);
        if (!track)
            return fail(badTrack(text));
        if (positional.size() != 1)
            return fail(QString::fromUtf8(usage()));
        if (auto error = findData(options))
            return fail(*error);
        return exportTrack(*track, options.dataDir, positional[0]);
    }
    const bool csv = parser.isSet(o.csv);
    const auto pdf = parser.isSet(o.pdf) ? std::optional(parser.value(o.pdf)) : std::nullopt;
    if (parser.isSet(o.trackFile)) {
        if (parser.isSet(o.file) || parser.isSet(o.classFolder) || csv || pdf ||
            parser.isSet(o.tracks) || parser.isSet(o.course) || positional.size() != 1)
            return fail(QString::fromUtf8(usage()));
        return driveTrackFile(parser.value(o.trackFile), positional[0], options);
    }
    if (parser.isSet(o.tracks) && !parser.isSet(o.file) && !parser.isSet(o.classFolder))
        return fail(QString::fromUtf8(usage()));
    if (parser.isSet(o.course)) {
        if (!parser.isSet(o.classFolder) || parser.isSet(o.file))
            return fail(QString::fromUtf8(usage()));
        auto course = coursefileopen::read(parser.value(o.course));
        if (const QString *refused = std::get_if<QString>(&course))
            return fail(*refused);
        options.course = std::make_shared<const Course>(std::get<Course>(std::move(course)));
    }
    if (parser.isSet(o.classFolder) && !parser.isSet(o.file))
        return driveClass(parser.value(o.classFolder), csv, pdf, positional, options);
    if (csv || pdf || parser.isSet(o.classFolder))
        return fail(QString::fromUtf8(usage()));
    if (parser.isSet(o.file))
        return driveFile(parser.value(o.file), positional, options);
    if (positional.size() != 2)
        return fail(QString::fromUtf8(usage()));

    const auto track = trackNumber(positional[0]);
    if (!track)
        return fail(badTrack(positional[0]));

    const auto lines = programLines(positional[1]);
    if (const QString *error = std::get_if<QString>(&lines))
        return fail(*error);
    if (auto error = findData(options))
        return fail(*error);
    const auto result = headlessDrive(*track, std::get<QStringList>(lines), options);
    if (const QString *error = std::get_if<QString>(&result))
        return fail(*error);
    printJson(std::get<DriveResult>(result));
    return 0;
}
