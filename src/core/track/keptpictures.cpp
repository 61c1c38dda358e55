/*
 * Answers from a hash keyed by the exact path, so a file changed after its first successful read
 * still gives the old picture.
 */
#include "core/track/keptpictures.h"

#include "core/track/picturereader.h"

std::variant<QImage, QString> KeptPictures::read(const QString &path)
{
    if (const auto it = pictures_.constFind(path); it != pictures_.constEnd())
        return *it;
    auto picture = picturereader::read(path);
    if (const QImage *image = std::get_if<QImage>(&picture))
        pictures_.insert(path, *image);
    return picture;
}
