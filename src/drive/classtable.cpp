/*
 * Turns the results of checked program files into JSON lines, a semicolon-separated table, and the
 * Swedish signs and sentences that describe a track's outcome. For the table, the own tracks of
 * all files are first gathered into one ordered list of columns, and the header and every row are
 * then built from that same list so that their cells line up. The functions keep no state between
 * calls. Those that describe a track ask first whether it has a list, then whether its track file
 * was missing, and only then look at the outcome, which is unset when the track was not driven.
 */
#include "drive/classtable.h"

#include "core/engine/runrecord.h"
#include "drive/driveresult.h"
#include "drive/orderedjson.h"

#include <QCollator>
#include <QHash>
#include <QJsonArray>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace classtable {

namespace {

// Line numbers count from 1, so 0 or less means no line and becomes null in the JSON.
QJsonValue lineOrNull(int line)
{
    return line > 0 ? QJsonValue(line) : QJsonValue(QJsonValue::Null);
}

QJsonValue orNull(const std::optional<int> &n)
{
    return n ? QJsonValue(*n) : QJsonValue(QJsonValue::Null);
}

QString orEmpty(const std::optional<int> &n)
{
    return n ? QString::number(*n) : QString();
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
    // Every other kind is worded as a wall, so callers should ask only when there was a crash.
    default:
        return u"vägg"_s;
    }
}

/// A track's outcome as the JSON names it: as the drive names it, "empty" for a track without
/// lines.
QString outcomeName(const FileCheck::Track &t)
{
    if (!t.hasList())
        return emptyName();
    if (t.noTrack)
        return noTrackName();
    // A track with a list that was not driven has no outcome and gets an empty string, not null.
    return t.outcome ? runOutcomeName(*t.outcome) : QString();
}

/// A text without its control characters (NUL, ESC, CR, LF, tab …): in a cell they would reach
/// the spreadsheet raw, or break the row.
QString withoutControls(QString text)
{
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text;
}

// Control characters are already gone here, so only the separator and the quote call for quoting:
// a;b"c becomes "a;b""c".
QString csvCell(const QString &cell)
{
    const QString text = withoutControls(cell);
    if (!text.contains(u';') && !text.contains(u'"'))
        return text;
    return u'"' + QString(text).replace(u"\""_s, u"\"\""_s) + u'"';
}

// The cells stand in the order of cellNames, ten of each. A cell added, removed or moved here
// needs the same change there, or the headings no longer match their columns.
QStringList trackCells(const FileCheck::Track &t)
{
    return {QString::number(t.storedStars),
            QString::number(t.storedTries),
            QString::number(t.storedCrashes),
            QString::number(t.lines),
            outcomeText(t),
            t.line > 0 ? QString::number(t.line) : QString(),
            QString::number(t.hintsOpened),
            QString::number(t.attempts.total),
            orEmpty(t.attempts.beforeGoal),
            orEmpty(t.attempts.minutesToGoal)};
}

const char *const cellNames[] = {"stjärnor",      "försök",          "krockar",
                                 "rader",         "utfall",          "rad",
                                 "ledtrådar",     "försök totalt",   "försök före mål",
                                 "minuter till mål"};
/// A track file's group has one more: "ja" where the work was kept on another version of the
/// track than the one driven.
const char *const changedName = "ändrad";

} // namespace

// Adds to an object the caller has begun, so the keys that name the track come first, and returns
// the finished JSON.
QByteArray trackJson(OrderedJson &out, const FileCheck::Track &t)
{
    out.add("stored_stars"_L1, t.storedStars)
        .add("stored_tries"_L1, t.storedTries)
        .add("stored_crashes"_L1, t.storedCrashes)
        .add("hints"_L1, t.hintsOpened)
        .add("lines"_L1, t.lines)
        .add("outcome"_L1, outcomeName(t));
    // This key is written only when true; a reader has to take its absence as false.
    if (t.trackChanged)
        out.add("trackChanged"_L1, true);
    return out
        .add("crash"_L1, t.crash == probes::CrashKind::None ? QJsonValue(QJsonValue::Null)
                                                            : QJsonValue(crashKindName(t.crash)))
        .add("line"_L1, lineOrNull(t.line))
        .addJson("attempts"_L1, OrderedJson()
                                    .add("total"_L1, t.attempts.total)
                                    .add("before_goal"_L1, orNull(t.attempts.beforeGoal))
                                    .add("minutes_to_goal"_L1, orNull(t.attempts.minutesToGoal))
                                    .toJson())
        .toJson();
}

// A file with an error keeps all its keys but has an empty track list. In "track", a built-in
// track is a number and an own track its name, the latter followed by "identity".
QByteArray jsonLine(const FileCheck &file)
{
    QList<QByteArray> tracks;
    if (!file.error) {
        for (int n = 1; n <= Workspace::trackCount; ++n) {
            OrderedJson track;
            track.add("track"_L1, n);
            tracks << trackJson(track, file.tracks.at(static_cast<size_t>(n - 1)));
        }
        for (const FileCheck::OwnTrack &o : file.own) {
            OrderedJson track;
            track.add("track"_L1, o.name).add("identity"_L1, o.identity);
            tracks << trackJson(track, o.track);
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

// One column for each identity, however many files have it. The name comes from the first file
// that has the track, and the label stays empty until ordered fills it in.
QList<OwnColumn> ownColumns(const std::vector<FileCheck> &files)
{
    QList<OwnColumn> columns;
    QSet<QString> seen;
    for (const FileCheck &f : files) {
        for (const FileCheck::OwnTrack &o : f.own) {
            if (!seen.contains(o.identity)) {
                seen.insert(o.identity);
                columns.append({o.identity, o.name, {}});
            }
        }
    }
    return ordered(columns);
}

QList<OwnColumn> ordered(QList<OwnColumn> columns)
{
    QCollator collator(QLocale(QLocale::Swedish, QLocale::Sweden));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true); // "Bana 2" before "Bana 10"
    std::sort(columns.begin(), columns.end(), [&](const OwnColumn &a, const OwnColumn &b) {
        const int order = collator.compare(a.name, b.name);
        // Names the collator holds equal, such as "bana 2" and "Bana 2", are told apart by their
        // exact text and then by identity. The order of the columns therefore doesn't depend on
        // the order of the files.
        if (order != 0)
            return order < 0;
        return a.name != b.name ? a.name < b.name : a.identity < b.identity;
    });
    // Two tracks under one name (a track changed and saved again under its name): each heading
    // gets the start of its identity, so that the columns can be told apart.
    QHash<QString, int> named;
    // Counted by exact name, so names that differ only in case keep their plain labels.
    for (const OwnColumn &c : columns)
        ++named[c.name];
    // Two tracks named "Skogen", one with an identity beginning "1a2b3c4d", give the label "Skogen
    // (1a2b3c4d)" for that one. Both values go into a single arg call, so a "%1" inside a name is
    // left as it is.
    for (OwnColumn &c : columns)
        c.label = named.value(c.name) > 1 ? u"%1 (%2)"_s.arg(c.name, c.identity.left(8)) : c.name;
    return columns;
}

// The pointer leads into `file` and is valid only as long as that is; null when the file has no
// work on the track.
const FileCheck::OwnTrack *ownTrack(const FileCheck &file, const QString &identity)
{
    for (const FileCheck::OwnTrack &o : file.own) {
        if (o.identity == identity)
            return &o;
    }
    return nullptr;
}

// Five cells for the file, ten for each built-in track and eleven for each own one. csvRow must
// give the same widths in the same order.
QStringList csvHeader(const QList<OwnColumn> &own)
{
    QStringList cells{u"Fil"_s, u"Ägare"_s, u"Stjärnor"_s, u"Fel"_s, u"Felrad"_s};
    for (int n = 1; n <= Workspace::trackCount; ++n)
        cells << groupHeader(u"Bana %1"_s.arg(n), false);
    for (const OwnColumn &c : own)
        cells << groupHeader(c.label, true);
    return cells;
}

QStringList groupHeader(const QString &label, bool own)
{
    QStringList cells;
    // The label stands first in the cell, so a track named "=x" would make the heading a formula;
    // the joined text is therefore passed through spreadsheetText.
    for (const char *what : cellNames)
        cells << spreadsheetText(u"%1 %2"_s.arg(label, QString::fromUtf8(what)));
    if (own)
        cells << spreadsheetText(u"%1 %2"_s.arg(label, QString::fromUtf8(changedName)));
    return cells;
}

// Without a track the group is blank but as wide as ever, ten cells or eleven for an own track, so
// that the columns after it don't shift.
QStringList groupCells(const FileCheck::Track *t, bool own)
{
    const auto size = qsizetype(std::size(cellNames)) + (own ? 1 : 0);
    if (!t)
        return QStringList(size, QString());
    QStringList cells = trackCells(*t);
    if (own)
        cells << (t->trackChanged ? u"ja"_s : QString());
    return cells;
}

// File name, owner and error text come from outside and go through spreadsheetText; the track
// cells are numbers and fixed words made here and need no such care.
QStringList csvRow(const FileCheck &file, const QList<OwnColumn> &own)
{
    QStringList cells{spreadsheetText(file.fileName), spreadsheetText(file.owner),
                      QString::number(file.totalStars()),
                      spreadsheetText(file.error.value_or(QString())),
                      file.error ? QString::number(file.errorLine) : QString()};
    for (const FileCheck::Track &t : file.tracks) {
        // A file that could not be read has nothing to show for its tracks; blanks keep its row as
        // long as the others.
        if (file.error) {
            cells << QStringList(std::size(cellNames), QString());
            continue;
        }
        cells << trackCells(t);
    }
    for (const OwnColumn &c : own) {
        const FileCheck::OwnTrack *o = file.error ? nullptr : ownTrack(file, c.identity);
        cells << groupCells(o ? &o->track : nullptr, true);
    }
    return cells;
}

QByteArray csv(const std::vector<FileCheck> &files)
{
    // The columns are gathered from all files before the first row is written, since a track found
    // only in the last file still needs its place in each row.
    const QList<OwnColumn> own = ownColumns(files);
    QList<QStringList> rows{csvHeader(own)};
    for (const FileCheck &f : files)
        rows << csvRow(f, own);
    return csvBytes(rows);
}

// Quotes the cells but does not guard against formulas: text from outside must have gone through
// spreadsheetText before it comes here.
QByteArray csvBytes(const QList<QStringList> &rows)
{
    // The UTF-8 byte order mark lets spreadsheet programs read å, ä and ö correctly.
    QByteArray out = "\xEF\xBB\xBF";
    for (const QStringList &cells : rows) {
        QStringList quoted;
        for (const QString &c : cells)
            quoted << csvCell(c);
        out += quoted.join(u';').toUtf8() + "\r\n";
    }
    return out;
}

// Text that begins with a sign that starts a formula gets an apostrophe in front, so "=1+1"
// becomes "'=1+1". A harmless "-Anna" gets one too.
QString spreadsheetText(const QString &outside)
{
    // The control characters go first: "\0=HYPERLINK(…)" would otherwise begin with "=".
    const QString text = withoutControls(outside);
    // front() below must not be called on an empty string, which is also what a text of control
    // characters alone has become by now.
    if (text.isEmpty())
        return text;
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
        return u'\'' + text;
    default:
        return text;
    }
}

// The order of the tests decides: a track without a list is NoList even if its file is missing
// too, and the outcome may be read only once it is known to be set.
Verdict verdict(const FileCheck::Track &t)
{
    if (!t.hasList())
        return Verdict::NoList;
    if (t.noTrack)
        return Verdict::NoTrack;
    if (!t.outcome)
        return Verdict::Stopped; // not driven: the check was cancelled
    // A list the pupil never ran is shown as such rather than by how our drive of it failed. One
    // that reaches the goal is still Goal, even with no stored tries.
    if (t.storedTries == 0 && *t.outcome != RunOutcome::Goal)
        return Verdict::NotRun;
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
    // Reached only for a value outside the cases above.
    return Verdict::Stopped;
}

// NoTrack is not in this list, though sign and meaning both have a text for it.
QList<Verdict> verdicts()
{
    return {Verdict::Goal,    Verdict::Crash,  Verdict::Ended,  Verdict::TooLong,
            Verdict::NoLog,   Verdict::Stopped, Verdict::NotRun, Verdict::NoList};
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
    case Verdict::NotRun:
        return u"✎"_s;
    // Words here, where the others are a single character, so a cell cannot count on a sign being
    // one character wide.
    case Verdict::NoTrack:
        return u"bana saknas"_s;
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
    case Verdict::NotRun:
        return u"aldrig kört av eleven"_s;
    case Verdict::NoTrack:
        return u"banfilen saknas"_s;
    }
    return {};
}

// Nothing for no opened hints, "L3" for three.
QString hintsSign(qint32 opened)
{
    return opened > 0 ? u"L%1"_s.arg(opened) : QString();
}

QString hintsText(qint32 opened)
{
    return opened == 1 ? u"1 ledtråd öppnad"_s : u"%1 ledtrådar öppnade"_s.arg(opened);
}

QString changedSign()
{
    return u"Δ"_s;
}

QString changedMeaning()
{
    return u"banan ändrad sedan eleven sparade"_s;
}

QString changedText()
{
    return u"Banan har ändrats sedan eleven sparade; listan är körd på den nya versionen"_s;
}

// Unlike verdict this doesn't look at the stored tries: a list never run by the pupil that crashes
// in the drive is still "krock (…)" here. The text is empty when the track was not driven.
QString outcomeText(const FileCheck::Track &t)
{
    if (!t.hasList())
        return u"tom"_s;
    if (t.noTrack)
        return u"bana saknas"_s;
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

// With 5 attempts, 3 before the goal and 1 minute this gives "5 försök, 3 före första målet, 1
// minut till målet." The optional parts depend on being set, not on their value, so a 0 is written
// out too.
QString attemptsText(const AttemptCounts &c)
{
    if (c.total == 0)
        return {};
    QString text = u"%1 försök"_s.arg(c.total);
    if (c.beforeGoal)
        text += u", %1 före första målet"_s.arg(*c.beforeGoal);
    if (c.minutesToGoal)
        text += *c.minutesToGoal == 1 ? u", 1 minut till målet"_s
                                      : u", %1 minuter till målet"_s.arg(*c.minutesToGoal);
    return text + u'.';
}

// failing() alone decides whether there is a text; the rest only chooses the words.
QString failureText(const FileCheck::Track &t)
{
    if (!t.failing())
        return {};
    // A failing track without a list is explained by its stored stars.
    if (!t.hasList())
        return u"Stjärnor är sparade men inget program."_s;
    if (t.noTrack)
        return u"Banfilen finns inte i mappen, så programmet kunde inte köras."_s;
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
            // The chained arg calls are sound because crashText gives fixed words with no "%" in
            // them; the first fills %1 and the second %2.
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
