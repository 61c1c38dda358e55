/*
 * Stores the attempts of each track as a flat list of byte values and reads them back. A track is
 * one header value (key, dropped count, number of attempts) followed by one value per attempt. An
 * attempt holds only the lines that differ from the attempt before it, so the values can only be
 * read in the order they were written. The own tracks must already be in the workspace when read
 * is called, as it looks them up by id. On an error read returns its text at once, and what was
 * filled in before that stays in the workspace.
 */
#include "core/files/attemptspart.h"

#include <QByteArrayView>
#include <algorithm>
#include <limits>

namespace attemptspart {

namespace {

/// The pieces of `bytes` between each `sep`.
QList<QByteArrayView> pieces(QByteArrayView bytes, char sep)
{
    // Empty pieces are kept, so n separators give n + 1 pieces. The views point into the caller's
    // bytes, which must outlive them.
    QList<QByteArrayView> out;
    qsizetype from = 0;
    for (qsizetype at = bytes.indexOf(sep); at >= 0; at = bytes.indexOf(sep, from)) {
        out.append(bytes.sliced(from, at - from));
        from = at + 1;
    }
    out.append(bytes.sliced(from));
    return out;
}

const QString timeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
constexpr int mostSpeed = 5;

QByteArray escaped(const QString &line)
{
    QByteArray out = line.toUtf8();
    // Backslashes are doubled first; the other way round, the backslash written for a line break
    // would be doubled too. The result holds no raw line break, which is what separates lines in a
    // value.
    if (out.contains('\\') || out.contains('\n'))
        out.replace('\\', "\\\\").replace('\n', "\\n");
    return out;
}

// Undoes escaped in one pass from the left, so an escaped backslash followed by the letter n is
// not taken for a line break. A backslash at the end or before another character gives nothing.
std::optional<QString> unescaped(QByteArrayView bytes)
{
    if (!bytes.contains('\\'))
        return QString::fromUtf8(bytes);
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\\') {
            out.append(bytes[i]);
            continue;
        }
        if (++i == bytes.size())
            return std::nullopt;
        if (bytes[i] == '\\')
            out.append('\\');
        else if (bytes[i] == 'n')
            out.append('\n');
        else
            return std::nullopt;
    }
    return QString::fromUtf8(out);
}

// Builds a head of seven fields split by spaces, then the changed lines, each after a line break.
// With A, B, C before and A, X, C now, front is 1, back is 1 and only X is written.
QByteArray attemptValue(const Attempt &a, const QStringList &before)
{
    // The longest common start, then the longest common end of what is left.
    const qsizetype most = std::min(before.size(), a.list.size());
    qsizetype front = 0;
    while (front < most && before[front] == a.list[front])
        ++front;
    qsizetype back = 0;
    // The bound keeps the two common parts from overlapping. With A before and A, A now, front is
    // 1 and back must stay 0, so the second A is written out.
    while (back < most - front &&
           before[before.size() - 1 - back] == a.list[a.list.size() - 1 - back])
        ++back;
    QByteArray v = a.at.isValid() ? a.at.toString(timeFormat).toLatin1() : QByteArray("-");
    v += ' ' + QByteArray::number(a.speed) + ' ' + a.outcome.toUtf8() + ' ' +
         QByteArray::number(a.line) + ' ' + (a.hit.isEmpty() ? QByteArray("-") : a.hit.toUtf8()) +
         ' ' + QByteArray::number(front) + ' ' + QByteArray::number(back);
    // An unchanged middle adds no line break at all, while a single empty line adds a bare one;
    // readAttempt tells the two apart by that.
    for (qsizetype i = front; i < a.list.size() - back; ++i)
        v += '\n' + escaped(a.list[i]);
    return v;
}

void writeTrack(QList<QByteArray> &values, const QByteArray &key, const TrackAttempts &t)
{
    if (t.isEmpty())
        return;
    values.append(key + ' ' + QByteArray::number(t.dropped) + ' ' +
                  QByteArray::number(t.attempts.size()));
    const QStringList none;
    const QStringList *before = &none;
    for (const Attempt &a : t.attempts) {
        values.append(attemptValue(a, *before));
        // Each attempt is measured against its direct predecessor, and the first against an empty
        // list.
        before = &a.list;
    }
}

/// A count of digits only, from `least` to `most`.
std::optional<int> number(QByteArrayView digits, int least, int most)
{
    // Ten digits are enough for the largest int and cannot overflow the 64-bit number, so the
    // range check below is made on the true value.
    if (digits.isEmpty() || digits.size() > 10 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const qint64 n = digits.toLongLong();
    if (n < least || n > most)
        return std::nullopt;
    return int(n);
}

/// A name as runOutcomeName and crashKindName give them: small letters, digits and "-".
bool isName(QByteArrayView word)
{
    return !word.isEmpty() && word.size() <= 20 &&
           std::all_of(word.begin(), word.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
           });
}

// Rebuilds an attempt from its value and the list of the attempt before: the first front lines of
// that list, the lines in the value, then its last back lines. Any malformed field gives nothing.
std::optional<Attempt> readAttempt(QByteArrayView value, const QStringList &before)
{
    const qsizetype headEnd = value.indexOf('\n');
    const QByteArrayView head = headEnd < 0 ? value : value.first(headEnd);
    const QList<QByteArrayView> f = pieces(head, ' ');
    if (f.size() != 7)
        return std::nullopt;
    Attempt a;
    if (f[0] != "-") {
        a.at = QDateTime::fromString(QString::fromLatin1(f[0]), timeFormat);
        if (!a.at.isValid())
            return std::nullopt;
    }
    const auto speed = number(f[1], 1, mostSpeed);
    const auto line = number(f[3], 0, std::numeric_limits<int>::max());
    const auto front = number(f[5], 0, int(before.size()));
    const auto back = number(f[6], 0, int(before.size()));
    // Front and back together may not exceed the earlier list: with 3 lines there, 2 and 2 are
    // refused. For a track's first attempt both must therefore be 0.
    if (!speed || !line || !front || !back || *front + *back > before.size() || !isName(f[2]) ||
        (f[4] != "-" && !isName(f[4])))
        return std::nullopt;
    a.speed = *speed;
    a.outcome = QString::fromLatin1(f[2]);
    a.line = *line;
    if (f[4] != "-")
        a.hit = QString::fromLatin1(f[4]);
    a.list = before.first(*front);
    if (headEnd >= 0) {
        for (const QByteArrayView l : pieces(value.sliced(headEnd + 1), '\n')) {
            auto text = unescaped(l);
            if (!text)
                return std::nullopt;
            a.list.append(*text);
        }
    }
    a.list += before.last(*back);
    return a;
}

TrackAttempts *trackOf(Workspace &work, QByteArrayView key)
{
    bool ok = false;
    const int n = key.toInt(&ok);
    // Turning the number back into text must give the same key, so "07" is not track 7 and is
    // tried as an own track's id instead.
    if (ok && n >= 1 && n <= Workspace::trackCount && QByteArray::number(n) == key)
        return &work.attempts[size_t(n)];
    for (OwnTrackWork &w : work.own)
        if (w.id.toUtf8() == key)
            return &w.attempts;
    return nullptr;
}

} // namespace

QList<QByteArray> write(const Workspace &work)
{
    QList<QByteArray> values;
    for (int t = 1; t <= Workspace::trackCount; ++t)
        writeTrack(values, QByteArray::number(t), work.attempts[size_t(t)]);
    for (const OwnTrackWork &w : work.own)
        if (w.holdsWork())
            writeTrack(values, w.id.toUtf8(), w.attempts);
    return values;
}

std::optional<QString> read(const QList<QByteArray> &values, Workspace &work)
{
    for (qsizetype i = 0; i < values.size();) {
        const QByteArray &head = values[i++];
        // The header is split from the right, so a key may itself contain spaces. In "7 0 12" the
        // key is 7, dropped is 0 and 12 attempts follow.
        const qsizetype second = head.lastIndexOf(' ');
        const qsizetype first = second > 0 ? head.lastIndexOf(' ', second - 1) : -1;
        if (first <= 0)
            return QStringLiteral("en bana med försök går inte att läsa.");
        const auto dropped = number(QByteArrayView(head).sliced(first + 1, second - first - 1), 0,
                                    std::numeric_limits<std::int32_t>::max());
        const auto count = number(QByteArrayView(head).sliced(second + 1), 0, TrackAttempts::kept);
        // Checking the count against the values left keeps the loop below from reading past the
        // end.
        if (!dropped || !count || i + *count > values.size())
            return QStringLiteral("antalet försök på en bana går inte att läsa.");
        TrackAttempts *track = trackOf(work, QByteArrayView(head).first(first));
        if (!track)
            return QStringLiteral("försöken hör till en bana som filen inte har arbete på.");
        // This catches a track with two headers, and also means the workspace must come in without
        // attempts on the tracks being read.
        if (!track->isEmpty())
            return QStringLiteral("en bana har försök på två ställen.");
        track->dropped = *dropped;
        const QStringList none;
        for (int k = 0; k < *count; ++k) {
            auto a = readAttempt(values[i++],
                                 track->attempts.isEmpty() ? none : track->attempts.last().list);
            if (!a)
                return QStringLiteral("försök %1 på en bana går inte att läsa.").arg(k + 1);
            track->attempts.append(std::move(*a));
        }
        // writeTrack leaves out empty tracks, so a header that yields one is refused.
        if (track->isEmpty())
            return QStringLiteral("en bana har en rad om försök men inga försök.");
    }
    return std::nullopt;
}

} // namespace attemptspart
