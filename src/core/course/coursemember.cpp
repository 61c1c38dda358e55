#include "core/course/coursemember.h"

#include "core/track/ziparchive.h"
#include "core/course/coursetexts.h"

namespace coursemember {

namespace {

using namespace Qt::StringLiterals;

const QString memberSuffix = u".kvbana"_s;
constexpr qsizetype maxNameBytes = 255;

bool unfit(QChar c)
{
    return c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c);
}

} // namespace

std::variant<CourseTrack, QString> fromFile(const QString &member, const QByteArray &file)
{
    auto read = trackfile::read(file);
    if (auto *problem = std::get_if<QString>(&read)) {
        // The track reader's sentence without its own beginning, after the course's.
        static const QString trackPrefix = u"Banfilen kunde inte läsas: "_s;
        QString why = *problem;
        if (why.startsWith(trackPrefix))
            why.remove(0, trackPrefix.size());
        return coursetexts::memberNotATrack(member, why);
    }
    const TrackData &track = std::get<TrackData>(read);
    // A draft was never driven to the goal: a course hands out only finished tracks.
    if (track.draft)
        return coursetexts::memberIsDraft(member);
    CourseTrack t;
    t.member = member;
    t.file = file;
    t.name = track.name;
    t.identity = trackfile::idOf(track);
    return t;
}

bool isMemberName(const QString &name)
{
    if (!name.endsWith(memberSuffix) || name.size() == memberSuffix.size() ||
        name.toUtf8().size() > maxNameBytes || ziparchive::pointsOutward(name))
        return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString memberNameFor(const QString &trackName, const QStringList &taken)
{
    QString stem;
    for (QChar c : trackName)
        stem += unfit(c) ? u'-' : c;
    // 60 UTF-16 units are at most 180 bytes of UTF-8; a surrogate pair is not cut in two.
    if (stem.size() > 60)
        stem.truncate(stem[59].isHighSurrogate() ? 59 : 60);
    stem = stem.simplified();
    // Leading dots would hide the file, or make ".." of it, where it is ever unpacked.
    while (stem.startsWith(u'.'))
        stem.remove(0, 1);
    if (stem.isEmpty())
        stem = u"bana"_s;
    QString name = stem + memberSuffix;
    for (int n = 2; taken.contains(name, Qt::CaseInsensitive); ++n)
        name = u"%1 (%2)%3"_s.arg(stem).arg(n).arg(memberSuffix);
    return name;
}

} // namespace coursemember
