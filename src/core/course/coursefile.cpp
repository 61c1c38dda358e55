/*
 * Packs a course into the bytes of its zip archive and unpacks it again. read() goes from the
 * cheapest check to the dearest: the file's size, the archive, kurs.json, the listed sizes of the
 * own tracks, and last the track files themselves. The description gives each own track's place,
 * rules and member name, and the member gives its content, name and identity. The first problem
 * ends the reading with one sentence.
 */
#include "core/course/coursefile.h"

#include "core/track/ziparchive.h"
#include "core/course/coursedescription.h"
#include "core/course/coursemember.h"
#include "core/course/coursetexts.h"

#include <QHash>

namespace coursefile {

namespace {

using namespace Qt::StringLiterals;
using namespace coursetexts;

// The switch has no default; the return after it covers a value outside the enumeration, which C++
// allows an enum to hold.
QString sentence(const ziparchive::Problem &problem)
{
    using Kind = ziparchive::Problem::Kind;
    switch (problem.kind) {
    case Kind::NotZip:
        return notZip();
    case Kind::Damaged:
        return damagedZip();
    case Kind::OutwardName:
        return outwardMember(problem.member);
    case Kind::TwoOfOneName:
        return twoMembersOfOneName(problem.member);
    case Kind::MemberDamaged:
        return damagedMember(problem.member);
    }
    return damagedZip();
}

} // namespace

QString fileTooLargeText()
{
    return fileTooLarge();
}

std::variant<Course, QString> read(const QByteArray &fileBytes)
{
    if (fileBytes.size() > maxFileBytes)
        return fileTooLarge();
    // libzip takes no bytes at all for an archive of no members.
    if (fileBytes.isEmpty())
        return emptyFile();
    auto opened = ziparchive::open(fileBytes);
    if (const auto *problem = std::get_if<ziparchive::Problem>(&opened))
        return sentence(*problem);
    const ziparchive::Opened &archive = std::get<ziparchive::Opened>(opened);

    const auto json = archive.members.constFind(jsonName);
    if (json == archive.members.constEnd())
        return missingMember(jsonName);
    // The size listed in the archive is tested before the member is unpacked.
    if (json->size > maxJsonBytes)
        return jsonTooLarge();
    auto jsonBytes = ziparchive::read(archive, jsonName, *json);
    if (const auto *problem = std::get_if<ziparchive::Problem>(&jsonBytes))
        return sentence(*problem);
    auto described = coursedescription::read(std::get<QByteArray>(jsonBytes));
    if (auto *problem = std::get_if<QString>(&described))
        return std::move(*problem);
    Course &course = std::get<Course>(described);

    // Every own track's size before any is unpacked: together they are held in memory.
    qint64 total = 0;
    for (const CourseTrack &t : std::as_const(course.tracks)) {
        if (t.isBuiltin())
            continue;
        const auto entry = archive.members.constFind(t.member);
        if (entry == archive.members.constEnd())
            return missingMember(t.member);
        if (entry->size > maxMemberBytes)
            return memberTooLarge(t.member);
        // The bound per member does not limit the sum, as a course may have up to 40 own tracks.
        // Leaving the loop at the first excess also keeps the total small.
        total += entry->size;
        if (total > maxFileBytes)
            return membersTooLarge();
    }

    // The description's reader has already refused a repeated member name; this finds the same
    // track carried under two different names.
    QHash<QString, qsizetype> identities; // of the own tracks read so far, to their index
    for (qsizetype i = 0; i < course.tracks.size(); ++i) {
        CourseTrack &t = course.tracks[i];
        if (t.isBuiltin())
            continue;
        auto bytes = ziparchive::read(archive, t.member, archive.members.value(t.member));
        if (const auto *problem = std::get_if<ziparchive::Problem>(&bytes))
            return sentence(*problem);
        auto own = coursemember::fromFile(t.member, std::get<QByteArray>(bytes));
        if (auto *problem = std::get_if<QString>(&own))
            return std::move(*problem);
        const CourseTrack &carried = std::get<CourseTrack>(own);
        // Two members of one track would share the pupil's work on it.
        if (const auto it = identities.constFind(carried.identity); it != identities.constEnd())
            return sameTrackTwice(u"tracks[%1]"_s.arg(i), u"tracks[%1]"_s.arg(*it));
        identities.insert(carried.identity, i);
        // Only these three are copied. Assigning the whole track would lose the unlock rule and
        // the opening day, which came from kurs.json.
        t.file = carried.file;
        t.name = carried.name;
        t.identity = carried.identity;
    }
    // `course` is a reference into the variant, so without the move the track files would be
    // copied into the result.
    return std::move(course);
}

// Checks nothing: a course with a faulty description is packed as it stands. Built-in tracks add
// no member, only their number in kurs.json.
QByteArray write(const Course &course)
{
    QList<ziparchive::Member> members{{jsonName, coursedescription::write(course), true}};
    // A track file's pictures are packed already: stored as they are, each member is the file.
    for (const CourseTrack &t : course.tracks)
        if (!t.isBuiltin())
            members.append({t.member, t.file, false});
    return ziparchive::write(members);
}

} // namespace coursefile
