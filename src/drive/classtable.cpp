#include "drive/classtable.h"

#include "core/engine/runrecord.h"
#include "drive/orderedjson.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace classtable {

namespace {

QJsonValue lineOrNull(int line)
{
    return line > 0 ? QJsonValue(line) : QJsonValue(QJsonValue::Null);
}

QString crashText(probes::CrashKind kind)
{
    switch (kind) {
    case probes::CrashKind::Edge:
        return u"kanten"_s;
    case probes::CrashKind::Barrier1:
        return u"bom 1"_s;
    case probes::CrashKind::Barrier2:
        return u"bom 2"_s;
    default:
        return u"vägg"_s;
    }
}

/// A track's outcome as the JSON names it: as the drive names it, "empty" for a track without
/// lines.
QString outcomeName(const FileCheck::Track &t)
{
    if (!t.hasList())
        return u"empty"_s;
    return t.outcome ? runOutcomeName(*t.outcome) : QString();
}

QString csvCell(const QString &text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    return u'"' + QString(text).replace(u"\""_s, u"\"\""_s) + u'"';
}

} // namespace

QByteArray jsonLine(const FileCheck &file)
{
    QList<QByteArray> tracks;
    if (!file.error) {
        for (int n = 1; n <= Workspace::trackCount; ++n) {
            const FileCheck::Track &t = file.tracks.at(static_cast<size_t>(n - 1));
            tracks << OrderedJson()
                          .add("track"_L1, n)
                          .add("stored_stars"_L1, t.storedStars)
                          .add("stored_tries"_L1, t.storedTries)
                          .add("stored_crashes"_L1, t.storedCrashes)
                          .add("lines"_L1, t.lines)
                          .add("outcome"_L1, outcomeName(t))
                          .add("crash"_L1, t.crash == probes::CrashKind::None
                                               ? QJsonValue(QJsonValue::Null)
                                               : QJsonValue(crashKindName(t.crash)))
                          .add("line"_L1, lineOrNull(t.line))
                          .toJson();
        }
    }
    return OrderedJson()
        .add("file"_L1, file.fileName)
        .add("owner"_L1, file.owner)
        .add("stars"_L1, file.totalStars())
        .add("error"_L1, file.error ? QJsonValue(*file.error) : QJsonValue(QJsonValue::Null))
        .add("error_line"_L1,
             file.error ? QJsonValue(file.errorLine) : QJsonValue(QJsonValue::Null))
        .addJson("tracks"_L1, OrderedJson::list(tracks))
        .toJson();
}

QStringList csvHeader()
{
    QStringList cells{u"Fil"_s, u"Ägare"_s, u"Stjärnor"_s, u"Fel"_s, u"Felrad"_s};
    for (int n = 1; n <= Workspace::trackCount; ++n) {
        for (const char *what : {"stjärnor", "försök", "krockar", "rader", "utfall", "rad"})
            cells << u"Bana %1 %2"_s.arg(n).arg(QString::fromUtf8(what));
    }
    return cells;
}

QStringList csvRow(const FileCheck &file)
{
    QStringList cells{spreadsheetText(file.fileName), spreadsheetText(file.owner),
                      QString::number(file.totalStars()),
                      spreadsheetText(file.error.value_or(QString())),
                      file.error ? QString::number(file.errorLine) : QString()};
    for (const FileCheck::Track &t : file.tracks) {
        if (file.error) {
            cells << QString() << QString() << QString() << QString() << QString() << QString();
            continue;
        }
        cells << QString::number(t.storedStars) << QString::number(t.storedTries)
              << QString::number(t.storedCrashes) << QString::number(t.lines) << outcomeText(t)
              << (t.line > 0 ? QString::number(t.line) : QString());
    }
    return cells;
}

QByteArray csv(const std::vector<FileCheck> &files)
{
    QByteArray out = "\xEF\xBB\xBF";
    auto row = [&out](const QStringList &cells) {
        QStringList quoted;
        for (const QString &c : cells)
            quoted << csvCell(c);
        out += quoted.join(u';').toUtf8() + "\r\n";
    };
    row(csvHeader());
    for (const FileCheck &f : files)
        row(csvRow(f));
    return out;
}

QString spreadsheetText(const QString &text)
{
    if (text.isEmpty())
        return text;
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return u'\'' + text;
    default:
        return text;
    }
}

Verdict verdict(const FileCheck::Track &t)
{
    if (!t.hasList())
        return Verdict::NoList;
    if (!t.outcome)
        return Verdict::Stopped; // not driven: the check was cancelled
    switch (*t.outcome) {
    case RunOutcome::Goal:
        return Verdict::Goal;
    case RunOutcome::NoLog:
        return Verdict::NoLog;
    case RunOutcome::Crash:
        return Verdict::Crash;
    case RunOutcome::Stopped:
        return Verdict::Stopped;
    case RunOutcome::Ended:
        return Verdict::Ended;
    case RunOutcome::TooLong:
        return Verdict::TooLong;
    }
    return Verdict::Stopped;
}

QList<Verdict> verdicts()
{
    return {Verdict::Goal,  Verdict::Crash,   Verdict::Ended, Verdict::TooLong,
            Verdict::NoLog, Verdict::Stopped, Verdict::NoList};
}

QString sign(Verdict v)
{
    switch (v) {
    case Verdict::Goal:
        return u"✓"_s;
    case Verdict::NoLog:
        return u"○"_s;
    case Verdict::Crash:
        return u"✗"_s;
    case Verdict::Ended:
        return u"…"_s;
    case Verdict::Stopped:
        return u"■"_s;
    case Verdict::TooLong:
        return u"∞"_s;
    case Verdict::NoList:
        return u"–"_s;
    }
    return {};
}

QString meaning(Verdict v)
{
    switch (v) {
    case Verdict::Goal:
        return u"når målet"_s;
    case Verdict::NoLog:
        return u"i mål utan timmer"_s;
    case Verdict::Crash:
        return u"krock"_s;
    case Verdict::Ended:
        return u"tog slut före målet"_s;
    case Verdict::Stopped:
        return u"stannade på en rad"_s;
    case Verdict::TooLong:
        return u"stoppad av tidsgränsen"_s;
    case Verdict::NoList:
        return u"inget program"_s;
    }
    return {};
}

QString outcomeText(const FileCheck::Track &t)
{
    if (!t.hasList())
        return u"tom"_s;
    if (!t.outcome)
        return {};
    switch (*t.outcome) {
    case RunOutcome::Goal:
        return u"mål"_s;
    case RunOutcome::NoLog:
        return u"mål utan timmer"_s;
    case RunOutcome::Crash:
        return u"krock (%1)"_s.arg(crashText(t.crash));
    case RunOutcome::Stopped:
        return u"stannade"_s;
    case RunOutcome::Ended:
        return u"tog slut"_s;
    case RunOutcome::TooLong:
        return u"för lång"_s;
    }
    return {};
}

QString failureText(const FileCheck::Track &t)
{
    if (!t.failing())
        return {};
    if (!t.hasList())
        return u"Stjärnor är sparade men inget program."_s;
    if (!t.outcome)
        return outcomeText(t);
    switch (*t.outcome) {
    case RunOutcome::NoLog:
        return u"Bilen kommer i mål utan timmer."_s;
    case RunOutcome::Crash:
        switch (t.crash) {
        case probes::CrashKind::Edge:
            return u"Bilen kör utanför banan på rad %1."_s.arg(t.line);
        case probes::CrashKind::Barrier1:
        case probes::CrashKind::Barrier2:
            return u"Bilen krockar med %1 på rad %2."_s.arg(crashText(t.crash)).arg(t.line);
        default:
            return u"Bilen krockar med en vägg på rad %1."_s.arg(t.line);
        }
    case RunOutcome::Stopped:
        return u"Programmet stannar på rad %1."_s.arg(t.line);
    case RunOutcome::Ended:
        return u"Programmet tar slut innan bilen är i mål."_s;
    case RunOutcome::TooLong:
        return u"Programmet tar för lång tid och stoppades på rad %1."_s.arg(t.line);
    case RunOutcome::Goal:
        break; // never failing
    }
    return outcomeText(t);
}

} // namespace classtable
