#include "drive/picturecache.h"

#include "core/track/picturereader.h"

std::variant<QImage, QString> PictureCache::image(const QString &path)
{
    std::shared_ptr<Entry> entry;
    {
        QMutexLocker lock(&mutex_);
        auto &slot = images_[path];
        if (!slot)
            slot = std::make_shared<Entry>();
        entry = slot;
    }
    // Only drives that want this picture wait for its first reading; others go on.
    QMutexLocker lock(&entry->mutex);
    if (!entry->read) {
        entry->picture = picturereader::read(path);
        entry->read = true;
    }
    return entry->picture;
}

std::variant<QSize, QString> PictureCache::size(const QString &path)
{
    {
        QMutexLocker lock(&mutex_);
        const auto it = sizes_.constFind(path);
        if (it != sizes_.constEnd())
            return *it;
    }
    // Reading a header is cheap: two threads reading the same one at once is harmless.
    auto size = picturereader::readSize(path);
    QMutexLocker lock(&mutex_);
    sizes_.insert(path, size);
    return size;
}
