/*
 * Joins a track's catalogue entry, its two images, its sample solution and its hints into one
 * TrackData. read() loads picture and mask, returns a text at the first failure, and passes the
 * images to make(), which does not compare their sizes itself. Both look the number up in the
 * catalogue first, so one outside 1 to 10 throws instead of giving a text.
 */
#include "core/track/builtintrack.h"

#include "core/program/solutions.h"
#include "core/track/builtinhints.h"
#include "core/track/catalogue.h"
#include "core/track/picturereader.h"

namespace builtintrack {

TrackData make(int number, const QImage &picture, const QImage &mask)
{
    const TrackInfo &info = catalogue::track(number);
    TrackData track;
    track.name = QStringLiteral("Bana %1").arg(number);
    track.author = QStringLiteral("Kurvlek");
    track.picture = picture;
    track.mask = mask;
    track.start = QPoint(info.bx, info.by);
    track.startDir = info.startDir;
    track.gold = info.gold;
    track.getLog = info.getLog;
    const std::optional<QPoint> corners[] = {info.barrier1, info.barrier2};
    for (int which = 1; which <= 2; ++which) {
        // A missing corner adds no entry, while a present one keeps the start of its own barrier
        // number: track 7 gets one entry, (410, 538) with barrierStart[0].
        if (const auto &corner = corners[which - 1])
            track.barriers.append({*corner, info.barrierStart[static_cast<size_t>(which - 1)]});
    }
    track.sample = solutions::forTrack(number);
    track.hints = builtinhints::texts(number);
    return track;
}

std::variant<TrackData, QString> read(int number, const QString &dataDir)
{
    const TrackInfo &info = catalogue::track(number);
    const auto picture = picturereader::readWithBytes(dataDir + info.picture);
    if (const QString *error = std::get_if<QString>(&picture))
        return *error;
    const picturereader::PictureFile &file = std::get<picturereader::PictureFile>(picture);
    const auto mask = picturereader::read(dataDir + info.mask);
    if (const QString *error = std::get_if<QString>(&mask))
        return *error;
    // Sizes can be compared only once both reads have succeeded, since std::get throws on a
    // variant that holds the error text.
    if (const auto misfit = picturereader::maskProblem(
            dataDir + info.mask, std::get<QImage>(mask).size(), file.picture.size()))
        return *misfit;

    TrackData track = make(number, file.picture, std::get<QImage>(mask));
    // The picture's own JPEG goes into a track file as it is.
    if (info.picture.endsWith(QLatin1String(".jpg")))
        track.pictureJpeg = file.bytes;
    return track;
}

} // namespace builtintrack
