#include "core/files/programfile.h"

#include "core/files/programparts.h"
#include "core/files/regularfile.h"

#include <QStringDecoder>
#include <cstring>
#include <initializer_list>
#include <optional>

namespace programfile {

namespace {

// "¤" in UTF-8: the value that ends a track's instruction lines.
constexpr QByteArrayView separator("\xC2\xA4", 2);
constexpr QByteArrayView lineEnd("\r\n", 2);
// What line 4 begins with when work on track files follows the ten tracks: "3:" when each
// track's id and version lead its work, "2:" when only its version did (written before tracks had
// an id; its first 32 digits stand in for the id, as they do for the track file itself).
const QByteArray withOwnTracks("3:");
const QByteArray withVersionedOwnTracks("2:");
// What line 4 begins with when parts (programparts.h) follow the ten tracks' blocks, before the
// work on track files (as under "3:").
const QByteArray withParts("4:");
constexpr int idDigits = 32;

constexpr signed char skipped = -1;
constexpr signed char padding = -2;

constexpr std::array<signed char, 256> decodeTable = [] {
    std::array<signed char, 256> table{};
    table.fill(skipped);
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    table['='] = padding;
    return table;
}();

/// Hands out the lines of a file one by one, counting them; past the end every line is empty.
class LineReader
{
public:
    explicit LineReader(QByteArrayView file) : m_file(file) {}

    bool atEnd() const { return m_pos >= m_file.size(); }
    /// Number of the line last handed out, counted from 1.
    int lineNumber() const { return m_line; }
    bool lastWasPastEnd() const { return m_pastEnd; }

    QByteArrayView next()
    {
        ++m_line;
        m_pastEnd = atEnd();
        if (m_pastEnd)
            return {};
        qsizetype end = m_file.indexOf('\n', m_pos);
        if (end < 0)
            end = m_file.size();
        QByteArrayView line = m_file.sliced(m_pos, end - m_pos);
        m_pos = end + 1;
        // A CR before the LF belongs to the line end, as does one left at the very end of a file
        // whose last line ends without its LF.
        if (line.endsWith('\r'))
            line.chop(1);
        return line;
    }

private:
    QByteArrayView m_file;
    qsizetype m_pos = 0;
    int m_line = 0;
    bool m_pastEnd = false;
};

// UTF-8 as it stands: QString::fromUtf8 would drop a leading byte-order mark, and "\uFEFF¤"
// would come back as the separator. Stateless, so a sequence cut off at the end becomes a
// replacement character instead of being kept for more input that never comes: "¤" followed
// by half a character would otherwise read as "¤" and end the list after a save.
QString fromUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

QString text(QByteArrayView line)
{
    return fromUtf8(cryptoff(line));
}

// A check value begins with "$", which base64 never holds; anything else is the older form.
QString password(QByteArrayView line)
{
    return line.startsWith('$') ? fromUtf8(line) : text(line);
}

/// Decimal text of a signed 32-bit integer: an optional "-" and digits, nothing else.
std::optional<ReadError> toNumber(QByteArrayView value, int lineNumber, qint32 &out)
{
    if (value.isEmpty())
        return ReadError{
            lineNumber,
            QStringLiteral("Rad %1 är tom, men där ska det stå ett tal.").arg(lineNumber)};
    const bool negative = value.front() == '-';
    const QByteArrayView digits = negative ? value.sliced(1) : value;
    if (digits.isEmpty())
        return ReadError{lineNumber, QStringLiteral("Rad %1 är inte ett heltal.").arg(lineNumber)};
    constexpr qint64 limit = qint64(1) << 31;
    qint64 magnitude = 0;
    bool tooLarge = false;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return ReadError{lineNumber,
                             QStringLiteral("Rad %1 är inte ett heltal.").arg(lineNumber)};
        // Stop growing once past the range, but go on checking that the rest are digits.
        if (!tooLarge) {
            magnitude = magnitude * 10 + (c - '0');
            tooLarge = magnitude > limit;
        }
    }
    if (tooLarge || (!negative && magnitude == limit))
        return ReadError{lineNumber, QStringLiteral("Talet på rad %1 ligger utanför det "
                                                    "tillåtna området, -2147483648 till "
                                                    "2147483647.")
                                         .arg(lineNumber)};
    out = static_cast<qint32>(negative ? -magnitude : magnitude);
    return std::nullopt;
}

std::optional<ReadError> readNumber(LineReader &in, qint32 &out)
{
    const QByteArrayView line = in.next();
    if (in.lastWasPastEnd())
        return ReadError{in.lineNumber(),
                         QStringLiteral("Filen tar slut före rad %1, där det ska stå ett tal.")
                             .arg(in.lineNumber())};
    return toNumber(cryptoff(line), in.lineNumber(), out);
}

constexpr qint64 megabyte = 1024 * 1024;
static_assert(maxFileSize % megabyte == 0, "the texts name the bound in whole megabytes");

/// "200 000": the digits of a count in groups of three, as Swedish text writes large numbers.
QString groupedDigits(quint64 n)
{
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return digits;
}

void appendLine(QByteArray &out, QByteArrayView line)
{
    out.append(line);
    out.append(lineEnd);
}

} // namespace

QByteArray crypton(QByteArrayView value)
{
    return value.toByteArray().toBase64();
}

QByteArray cryptoff(QByteArrayView line)
{
    QByteArray out;
    out.reserve(line.size() / 4 * 3 + 2);
    quint32 bits = 0;
    int bitCount = 0;
    for (const char c : line) {
        const signed char sextet = decodeTable[static_cast<unsigned char>(c)];
        if (sextet == padding)
            break;
        if (sextet == skipped)
            continue;
        bits = ((bits << 6) | quint32(sextet)) & 0xFFFFFF;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.append(static_cast<char>((bits >> bitCount) & 0xFF));
        }
    }
    return out;
}

Header readHeader(QByteArrayView file)
{
    LineReader in(file);
    Header header;
    header.owner = text(in.next());
    header.password = password(in.next());
    return header;
}

std::variant<Content, ReadError> read(QByteArrayView file)
{
    if (const auto problem = boundsProblem(file))
        return ReadError{0, problemText(*problem).chopped(1) +
                                QStringLiteral(" och kan inte vara en kurvleksfil.")};
    LineReader in(file);
    Content content;
    content.owner = text(in.next());
    content.password = password(in.next());
    in.next(); // "DUMMY", whatever it holds
    // Line 4 begins with a mark when work on track files follows the ten tracks.
    QByteArray line4 = cryptoff(in.next());
    if (in.lastWasPastEnd())
        return ReadError{4, QStringLiteral("Filen tar slut före rad 4, där det ska stå ett tal.")};
    const bool byVersion = line4.startsWith(withVersionedOwnTracks);
    const bool parted = line4.startsWith(withParts);
    const bool ownTracks = byVersion || parted || line4.startsWith(withOwnTracks);
    if (ownTracks)
        line4.remove(0, withOwnTracks.size());
    if (auto error = toNumber(line4, in.lineNumber(), content.panelTop))
        return *error;
    for (qint32 *field : {&content.panelLeft, &content.reached, &content.tries, &content.crashes,
                          &content.allStars}) {
        if (auto error = readNumber(in, *field))
            return *error;
    }
    content.title = text(in.next());

    const auto block = [&](RESREC &result, QStringList &list) -> std::optional<ReadError> {
        for (qint32 *field : {&result.TRIES, &result.CRASCHES, &result.STARS}) {
            if (auto error = readNumber(in, *field))
                return error;
        }
        // The separator alone ends the list; a file may also end inside it.
        while (!in.atEnd()) {
            const QByteArray value = cryptoff(in.next());
            if (value == separator)
                break;
            list.append(fromUtf8(value));
        }
        return std::nullopt;
    };
    for (int t = 1; t <= Workspace::trackCount; ++t) {
        if (auto error = block(content.work.RESARR[size_t(t)], content.work.lists[size_t(t)]))
            return *error;
    }
    // The parts: their number, then each as its name, its number of values and the values. They
    // are read into the work once the track files' work they may name is read too.
    QList<std::pair<int, programparts::Part>> parts;
    if (parted) {
        qint32 partCount = 0;
        if (auto error = readNumber(in, partCount))
            return *error;
        if (partCount < 1 || partCount > programparts::maxParts)
            return ReadError{in.lineNumber(),
                             QStringLiteral("Rad %1 ska ange hur många delar filen har, 1 till %2.")
                                 .arg(in.lineNumber())
                                 .arg(programparts::maxParts)};
        for (qint32 p = 0; p < partCount; ++p) {
            programparts::Part part;
            const int firstLine = in.lineNumber() + 1;
            part.name = cryptoff(in.next());
            qint32 valueCount = 0;
            if (auto error = readNumber(in, valueCount))
                return *error;
            if (valueCount < 0 || valueCount > maxLines)
                return ReadError{in.lineNumber(),
                                 QStringLiteral("Talet på rad %1 kan inte vara ett antal rader.")
                                     .arg(in.lineNumber())};
            for (qint32 v = 0; v < valueCount; ++v) {
                QByteArray value = cryptoff(in.next());
                if (in.lastWasPastEnd())
                    return ReadError{in.lineNumber(),
                                     QStringLiteral("Filen tar slut på rad %1, inne i en del "
                                                    "som ska ha %2 rader.")
                                         .arg(in.lineNumber())
                                         .arg(valueCount)};
                part.values.append(std::move(value));
            }
            parts.append({firstLine, std::move(part)});
        }
    }
    // Each track file's work: its id and version (or only its version), its name and a block as
    // above, to the end.
    while (ownTracks && !in.atEnd()) {
        OwnTrackWork w;
        const int firstLine = in.lineNumber() + 1;
        const auto track = [&in](QString &into) -> std::optional<ReadError> {
            into = text(in.next());
            if (!into.isEmpty())
                return std::nullopt;
            return ReadError{in.lineNumber(),
                             QStringLiteral("Rad %1 är tom, men där ska det stå vilken bana "
                                            "arbetet hör till.")
                                 .arg(in.lineNumber())};
        };
        if (auto error = track(byVersion ? w.version : w.id))
            return *error;
        if (byVersion)
            w.id = w.version.left(idDigits);
        else if (auto error = track(w.version))
            return *error;
        // The program writes one block a track: a second would be counted twice (its stars in
        // the class's sum) and only one of them could ever be opened.
        for (const OwnTrackWork &before : content.work.own)
            if (before.id == w.id)
                return ReadError{firstLine,
                                 QStringLiteral("Rad %1 börjar arbetet på en bana som redan har "
                                                "ett arbete tidigare i filen.")
                                     .arg(firstLine)};
        w.name = text(in.next());
        if (auto error = block(w.result, w.list))
            return *error;
        content.work.own.append(std::move(w));
    }
    for (const auto &[firstLine, part] : parts) {
        if (auto problem = programparts::read(part, content.work))
            return ReadError{firstLine, QStringLiteral("Rad %1: %2").arg(firstLine).arg(*problem)};
    }
    return content;
}

QByteArray write(const Content &content)
{
    Q_ASSERT(content.password.startsWith(QLatin1Char('$')));
    QByteArray out;
    qsizetype lineCount = 50;
    for (const QStringList &list : content.work.lists)
        lineCount += list.size();
    out.reserve(lineCount * 32);

    const auto value = [&out](const QString &text) { appendLine(out, crypton(text.toUtf8())); };
    const auto number = [&out](qint32 n) { appendLine(out, crypton(QByteArray::number(n))); };

    const auto block = [&](const RESREC &result, const QStringList &list) {
        number(result.TRIES);
        number(result.CRASCHES);
        number(result.STARS);
        for (const QString &line : list)
            value(line);
        appendLine(out, crypton(separator));
    };

    QList<const OwnTrackWork *> own;
    for (const OwnTrackWork &w : content.work.own)
        if (w.holdsWork())
            own.append(&w);
    const QList<programparts::Part> parts = programparts::written(content.work);

    value(content.owner);
    appendLine(out, content.password.toUtf8());
    appendLine(out, "DUMMY");
    // Work on track files is announced in line 4, where a reader that knows nothing of it, or
    // knows only the "2:" form, finds no number and refuses the file instead of dropping that
    // work unseen or keeping it under a key no track has.
    if (!parts.isEmpty())
        appendLine(out, crypton(withParts + QByteArray::number(content.panelTop)));
    else if (!own.isEmpty())
        appendLine(out, crypton(withOwnTracks + QByteArray::number(content.panelTop)));
    else
        number(content.panelTop);
    for (qint32 n :
         {content.panelLeft, content.reached, content.tries, content.crashes, content.allStars})
        number(n);
    value(content.title);
    for (int t = 1; t <= Workspace::trackCount; ++t)
        block(content.work.RESARR[size_t(t)], content.work.lists[size_t(t)]);
    if (!parts.isEmpty()) {
        number(qint32(parts.size()));
        for (const programparts::Part &part : parts) {
            appendLine(out, crypton(part.name));
            number(qint32(part.values.size()));
            for (const QByteArray &v : part.values)
                appendLine(out, crypton(v));
        }
    }
    for (const OwnTrackWork *w : own) {
        value(w->id);
        value(w->version);
        value(w->name);
        block(w->result, w->list);
    }
    return out;
}

FileProblem fileProblem(regularfile::Problem problem)
{
    switch (problem) {
    case regularfile::Problem::Missing:
    case regularfile::Problem::Unreadable:
        return FileProblem::Unreadable;
    case regularfile::Problem::NotRegular:
        return FileProblem::NotRegular;
    case regularfile::Problem::TooLarge:
        return FileProblem::TooLarge;
    }
    return FileProblem::Unreadable;
}

std::variant<QByteArray, FileProblem> readFile(const QString &path)
{
    auto file = regularfile::read(path, maxFileSize);
    if (const auto *problem = std::get_if<regularfile::Problem>(&file))
        return fileProblem(*problem);
    QByteArray &bytes = std::get<regularfile::Contents>(file).bytes;
    if (const auto problem = boundsProblem(bytes))
        return *problem;
    return std::move(bytes);
}

std::variant<QByteArray, FileProblem> readStream(int fd)
{
    auto stream = regularfile::readStream(fd, maxFileSize);
    if (const auto *problem = std::get_if<regularfile::Problem>(&stream))
        return fileProblem(*problem);
    QByteArray &bytes = std::get<QByteArray>(stream);
    if (const auto problem = boundsProblem(bytes))
        return *problem;
    return std::move(bytes);
}

std::optional<FileProblem> boundsProblem(QByteArrayView file)
{
    if (file.size() > maxFileSize)
        return FileProblem::TooLarge;
    // One pass of memchr over at most 4 MB, stopping once past the bound.
    qsizetype lines = 0;
    for (qsizetype pos = 0; pos < file.size(); ++pos) {
        const void *found = std::memchr(file.data() + pos, '\n', size_t(file.size() - pos));
        const qsizetype end = found ? static_cast<const char *>(found) - file.data() : file.size();
        if (++lines > maxLines)
            return FileProblem::TooManyLines;
        pos = end;
    }
    return std::nullopt;
}

QString problemText(const QString &path, FileProblem problem)
{
    if (problem == FileProblem::Unreadable && !regularfile::anythingAt(path))
        return QStringLiteral("Filen finns inte.");
    return problemText(problem);
}

QString problemText(FileProblem problem)
{
    switch (problem) {
    case FileProblem::Unreadable:
        return QStringLiteral("Filen gick inte att läsa.");
    case FileProblem::NotRegular:
        return QStringLiteral("Det är ingen vanlig fil.");
    case FileProblem::TooLarge:
        return QStringLiteral("Filen är större än %1 MB.").arg(maxFileSize / megabyte);
    case FileProblem::TooManyLines:
        return QStringLiteral("Filen har fler än %1 rader.").arg(groupedDigits(maxLines));
    }
    return QStringLiteral("Filen gick inte att läsa.");
}

} // namespace programfile
