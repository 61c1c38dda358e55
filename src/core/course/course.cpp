#include "core/course/course.h"

#include "core/track/catalogue.h"

#include <QCryptographicHash>

namespace course {

CourseTrack builtinTrack(int number, CourseUnlock unlock)
{
    CourseTrack track;
    track.builtin = number;
    // The name builtintrack gives the track, without reading its pictures.
    track.name = QStringLiteral("Bana %1").arg(number);
    track.unlock = unlock;
    return track;
}

Course builtinCourse()
{
    Course c;
    // A fixed identity, the same on every computer, that no random one is likely to meet.
    c.id = QString::fromLatin1(
        QCryptographicHash::hash("kurvlek: de tio inbyggda banorna", QCryptographicHash::Md5)
            .toHex());
    c.name = QStringLiteral("Kurvleks banor");
    c.author = QStringLiteral("Kurvlek");
    for (int n = 1; n <= catalogue::trackCount; ++n)
        c.tracks.append(builtinTrack(n, {CourseUnlock::Kind::Previous, 0}));
    return c;
}

} // namespace course
