/*
 * Loads a track in two stages: regularfile::read fetches the bytes under the size bound, then
 * trackfile::read decodes them. A failure in the first becomes a sentence here, and the second's
 * result is passed on as it is.
 */
#include "core/track/trackfileopen.h"

#include "core/files/regularfile.h"

namespace trackfileopen {

std::variant<TrackData, QString> read(const QString &path)
{
    auto file = regularfile::read(path, trackfile::maxFileBytes);
    if (const auto *problem = std::get_if<regularfile::Problem>(&file)) {
        const QString prefix = QStringLiteral("Banfilen kunde inte läsas: ");
        switch (*problem) {
        case regularfile::Problem::Missing:
            return prefix + QStringLiteral("den finns inte.");
        case regularfile::Problem::Unreadable:
            return prefix + QStringLiteral("den gick inte att öppna.");
        case regularfile::Problem::NotRegular:
            return prefix + QStringLiteral("det är ingen vanlig fil.");
        // Borrowed from trackfile, so the wording is the same whichever size check stops the file.
        case regularfile::Problem::TooLarge:
            return trackfile::fileTooLargeText();
        }
    }
    return trackfile::read(std::get<regularfile::Contents>(file).bytes);
}

} // namespace trackfileopen
