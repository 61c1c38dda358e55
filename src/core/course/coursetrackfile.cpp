#include "core/course/coursetrackfile.h"

#include "core/files/regularfile.h"
#include "core/track/trackfile.h"

#include <QFileInfo>

namespace coursetrackfile {

using namespace Qt::StringLiterals;

std::variant<CourseTrack, QString> read(const QString &path)
{
    auto file = regularfile::read(path, trackfile::maxFileBytes);
    if (const auto *problem = std::get_if<regularfile::Problem>(&file)) {
        const QString prefix = u"Banfilen kunde inte läsas: "_s;
        switch (*problem) {
        case regularfile::Problem::Missing:
            return prefix + u"den finns inte."_s;
        case regularfile::Problem::Unreadable:
            return prefix + u"den gick inte att öppna."_s;
        case regularfile::Problem::NotRegular:
            return prefix + u"det är ingen vanlig fil."_s;
        case regularfile::Problem::TooLarge:
            return trackfile::fileTooLargeText();
        }
    }
    QByteArray bytes = std::get<regularfile::Contents>(std::move(file)).bytes;
    // Read whole, as the course file's reader reads it: a track of a file written before tracks
    // had an id is known by its version, which its picture is part of.
    auto read = trackfile::read(bytes);
    if (const QString *problem = std::get_if<QString>(&read))
        return *problem;
    const TrackData &track = std::get<TrackData>(read);
    if (track.draft)
        return u"Banan \"%1\" i %2 är ett utkast och inte provkörd än; bara färdiga banor kan "
               u"ingå i en kurs. Spara den provkörd i banredigeraren först."_s.arg(
                   track.name, QFileInfo(path).fileName());
    CourseTrack t;
    t.file = std::move(bytes);
    t.name = track.name;
    t.identity = trackfile::idOf(track);
    return t;
}

} // namespace coursetrackfile
