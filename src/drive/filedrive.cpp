#include "drive/filedrive.h"

#include <QFile>

namespace filedrive {

std::variant<programfile::Content, QString> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("kan inte läsa %1").arg(path);
    // The size first: a file that is far too large is never read whole.
    if (file.size() > programfile::maxFileSize)
        return QStringLiteral("%1 är större än 4 MB och kan inte vara en kurvleksfil").arg(path);
    const QByteArray bytes = file.read(programfile::maxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("kan inte läsa %1").arg(path);
    auto content = programfile::read(bytes);
    if (const auto *error = std::get_if<programfile::ReadError>(&content))
        return QStringLiteral("%1: %2").arg(path, error->text);
    return std::get<programfile::Content>(std::move(content));
}

std::variant<DriveResult, QString> driveTrack(const programfile::Content &content, int track,
                                              const HeadlessStage::Options &options)
{
    const programfile::TrackBlock &block = content.tracks.at(static_cast<size_t>(track - 1));
    auto result = headlessDrive(track, block.lines, options);
    if (auto *r = std::get_if<DriveResult>(&result)) {
        r->owner = content.owner;
        r->storedStars = block.stars;
    }
    return result;
}

} // namespace filedrive
