/*
 * Turns kurs.json into a Course and back, with the reading side doing all the checking. read()
 * settles the JSON syntax, format name and version first, then takes the course's own values, and
 * then hands each entry of the track list to trackOf(). Types are checked through a Keys object,
 * which remembers the first problem so that several values can be taken in a row before it is
 * asked. Any refusal comes back as the text side of the variant, and no partly read course is
 * returned. write() produces the same keys but checks nothing itself.
 */
#include "core/course/coursedescription.h"

#include "core/course/coursefile.h"
#include "core/course/coursemember.h"
#include "core/course/coursetexts.h"
#include "core/files/randomid.h"
#include "core/track/catalogue.h"
#include "core/track/trackfile.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace coursedescription {

namespace {

using namespace Qt::StringLiterals;
using namespace coursetexts;

// Shared by day() and write(), so a date that is written has the form the reader demands.
const QString dateFormat = u"yyyy-MM-dd"_s;

/// Takes typed values out of the description; the first problem met is kept, and every later
/// call does nothing.
class Keys
{
public:
    // Empty means that nothing has gone wrong, so a sentence stored here must never be empty.
    QString problem;

    bool ok() const { return problem.isEmpty(); }

    /// Refuses the first key of `object` (in Qt's order of keys) that is not one of `known`.
    void onlyKnown(const QJsonObject &object, std::initializer_list<QString> known,
                   const QString &prefix)
    {
        if (!ok())
            return;
        for (const QString &key : object.keys())
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                problem = unknownKey(prefix + key);
                return;
            }
    }

    // A missing key yields an undefined value. Since the problem is already set by then, a typed
    // call wrapped around this one keeps "missing key" instead of replacing it with "wrong type".
    QJsonValue value(const QJsonObject &object, const QString &key, const QString &path)
    {
        if (!ok())
            return {};
        const auto it = object.constFind(key);
        if (it == object.constEnd()) {
            problem = missingKey(path);
            return {};
        }
        return *it;
    }

    QString text(const QJsonValue &v, const QString &path)
    {
        // After an earlier problem the value may be of another type; toString() then gives an
        // empty text, and the first problem stands.
        if (!ok() || v.isString())
            return v.toString();
        problem = wrongType(path, u"en text"_s);
        return {};
    }

    int integer(const QJsonValue &v, const QString &path)
    {
        if (!ok())
            return 0;
        // The fallback 0.5 is no whole number, so a value that is not a number fails the floor
        // test too. 3.0 is taken as 3 and 3.5 is refused. The range is tested before the cast,
        // because converting a double that does not fit in an int is undefined.
        const double d = v.toDouble(0.5);
        if (v.isDouble() && std::floor(d) == d && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            return int(d);
        problem = wrongType(path, u"ett heltal"_s);
        return 0;
    }

    QJsonObject object(const QJsonValue &v, const QString &path)
    {
        if (!ok() || v.isObject())
            return v.toObject();
        problem = wrongType(path, u"ett objekt"_s);
        return {};
    }

    QJsonArray list(const QJsonValue &v, const QString &path)
    {
        if (!ok() || v.isArray())
            return v.toArray();
        problem = wrongType(path, u"en lista"_s);
        return {};
    }
};

// A day that exists, in exactly the form 2025-03-09. The pattern refuses 2025-3-9 and text before
// or after the date; 2025-02-30 gets past the pattern but is no valid date.
std::optional<QDate> day(const QString &text)
{
    static const QRegularExpression pattern(u"\\A[0-9]{4}-[0-9]{2}-[0-9]{2}\\z"_s);
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(text, dateFormat);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

/// The unlock rule: "open", "previous" or {"stars": N}; anything else is refused as a whole.
CourseUnlock unlockOf(Keys &keys, const QJsonValue &v, const QString &path, qsizetype index)
{
    if (!keys.ok())
        return {};
    if (v == QJsonValue(u"open"_s))
        return {CourseUnlock::Kind::Open, 0};
    if (v == QJsonValue(u"previous"_s))
        return {CourseUnlock::Kind::Previous, 0};
    // The key list must be exactly "stars", so an object with a second key beside it is refused,
    // as are other strings and numbers.
    if (!v.isObject() || v.toObject().keys() != QStringList{u"stars"_s}) {
        keys.problem = badUnlock(path);
        return {};
    }
    const QString starsPath = path + u".stars"_s;
    const int stars = keys.integer(v.toObject().value(u"stars"_s), starsPath);
    if (!keys.ok())
        return {};
    // Every track before it gives at most three stars; more than they can give never opens.
    const int most = 3 * int(index);
    // At index 2 the bound is 6, so 7 stars are refused. At index 0 it is 0, so no star rule
    // passes there: 0 is too few and 1 is already too many.
    if (stars < 1)
        keys.problem = tooFewStars(starsPath);
    else if (stars > most)
        keys.problem = tooManyStars(path, stars, most);
    // Returned even when the count was refused just above; the caller has to look at keys before
    // it uses the rule.
    return {CourseUnlock::Kind::Stars, stars};
}

// Reads one entry of the track list. The index counts from 0 and serves both as the place named in
// error sentences and as the number of earlier tracks that can give stars.
std::variant<CourseTrack, QString> trackOf(const QJsonValue &value, qsizetype index)
{
    const QString path = u"tracks[%1]"_s.arg(index);
    Keys keys;
    const QJsonObject o = keys.object(value, path);
    keys.onlyKnown(o, {u"builtin"_s, u"member"_s, u"unlock"_s, u"opens"_s}, path + u"."_s);
    if (!keys.ok())
        return keys.problem;
    // The two sides are equal when both keys are present or both are absent, so exactly one of
    // them gets through.
    if (o.contains(u"builtin"_s) == o.contains(u"member"_s))
        return builtinOrMember(path);

    CourseTrack t;
    if (o.contains(u"builtin"_s)) {
        const int number = keys.integer(o.value(u"builtin"_s), path + u".builtin"_s);
        if (!keys.ok())
            return keys.problem;
        if (number < 1 || number > catalogue::trackCount)
            return noSuchBuiltin(path + u".builtin"_s, number);
        // Fills in the track's name along with its number. The default unlock rule it brings is
        // replaced below.
        t = course::builtinTrack(number);
    } else {
        t.member = keys.text(o.value(u"member"_s), path + u".member"_s);
        if (!keys.ok())
            return keys.problem;
        if (!coursemember::isMemberName(t.member))
            return badMemberName(path + u".member"_s, t.member);
    }
    // A missing "unlock" is a problem, while "opens" may be left out. unlockOf() returns at once
    // if the key was not found, which keeps the sentence about the missing key.
    t.unlock =
        unlockOf(keys, keys.value(o, u"unlock"_s, path + u".unlock"_s), path + u".unlock"_s, index);
    if (o.contains(u"opens"_s)) {
        const QString opens = keys.text(o.value(u"opens"_s), path + u".opens"_s);
        if (!keys.ok())
            return keys.problem;
        t.opens = day(opens);
        if (!t.opens)
            return badDate(path + u".opens"_s, opens);
    }
    // Catches a refused unlock rule when the entry has no "opens" key, as the check inside that
    // branch is then skipped.
    if (!keys.ok())
        return keys.problem;
    return t;
}

} // namespace

std::variant<Course, QString> read(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return badJson(error.offset);
    if (!document.isObject())
        return notAnObject();
    const QJsonObject root = document.object();

    // The format and version first: a newer file may say anything else in another way.
    Keys keys;
    const QString format = keys.text(keys.value(root, u"format"_s, u"format"_s), u"format"_s);
    if (!keys.ok())
        return keys.problem;
    if (format != coursefile::formatName)
        return notACourse();
    const int fileVersion =
        keys.integer(keys.value(root, u"version"_s, u"version"_s), u"version"_s);
    if (!keys.ok())
        return keys.problem;
    if (fileVersion > coursefile::version)
        return newerVersion(fileVersion);
    if (fileVersion < 1)
        return noSuchVersion(fileVersion);

    keys.onlyKnown(root, {u"format"_s, u"version"_s, u"id"_s, u"name"_s, u"author"_s, u"tracks"_s},
                   {});
    Course c;
    // These calls need no check between them: after the first problem the rest return empty
    // values, and the single test below reports it.
    c.id = keys.text(keys.value(root, u"id"_s, u"id"_s), u"id"_s);
    c.name = keys.text(keys.value(root, u"name"_s, u"name"_s), u"name"_s);
    c.author = keys.text(keys.value(root, u"author"_s, u"author"_s), u"author"_s);
    const QJsonArray tracks = keys.list(keys.value(root, u"tracks"_s, u"tracks"_s), u"tracks"_s);
    if (!keys.ok())
        return keys.problem;

    if (!randomid::isValid(c.id))
        return badId();
    // Trimmed for the test only; the name is kept with its spaces. An empty author is accepted.
    if (c.name.trimmed().isEmpty())
        return noName();
    if (trackfile::characterCount(c.name) > coursefile::maxTextLength)
        return textTooLong(u"name"_s);
    if (trackfile::characterCount(c.author) > coursefile::maxTextLength)
        return textTooLong(u"author"_s);
    // The count before the entries are looked at: a list of a million is not walked.
    if (tracks.isEmpty())
        return noTracks();
    if (tracks.size() > course::maxTracks)
        return tooManyTracks(tracks.size());

    QHash<QString, qsizetype> seen; // "builtin N" or the member name, to the first entry's index
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        auto track = trackOf(tracks[i], i);
        if (auto *problem = std::get_if<QString>(&track))
            return std::move(*problem);
        CourseTrack &t = std::get<CourseTrack>(track);
        // The two sorts of key cannot collide, since a member name has to end in ".kvbana" and
        // "builtin 3" does not.
        const QString key = t.isBuiltin() ? u"builtin %1"_s.arg(t.builtin) : t.member;
        if (const auto it = seen.constFind(key); it != seen.constEnd())
            return sameTrackTwice(u"tracks[%1]"_s.arg(i), u"tracks[%1]"_s.arg(*it));
        seen.insert(key, i);
        c.tracks.append(std::move(t));
    }
    return c;
}

// An own track is written by its member name alone. Its name and identity are left out because
// they are taken from the track file when the course is read.
QByteArray write(const Course &course)
{
    QJsonArray tracks;
    for (const CourseTrack &t : course.tracks) {
        QJsonObject entry;
        if (t.isBuiltin())
            entry[u"builtin"_s] = t.builtin;
        else
            entry[u"member"_s] = t.member;
        switch (t.unlock.kind) {
        case CourseUnlock::Kind::Open:
            entry[u"unlock"_s] = u"open"_s;
            break;
        case CourseUnlock::Kind::Previous:
            entry[u"unlock"_s] = u"previous"_s;
            break;
        case CourseUnlock::Kind::Stars:
            entry[u"unlock"_s] = QJsonObject{{u"stars"_s, t.unlock.stars}};
            break;
        }
        // Without a date the key is left out altogether; a null in its place would be refused by
        // read() as not being a text.
        if (t.opens)
            entry[u"opens"_s] = t.opens->toString(dateFormat);
        tracks.append(entry);
    }
    const QJsonObject root{
        {u"format"_s, coursefile::formatName},
        {u"version"_s, coursefile::version},
        {u"id"_s, course.id},
        {u"name"_s, course.name},
        {u"author"_s, course.author},
        {u"tracks"_s, tracks},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace coursedescription
