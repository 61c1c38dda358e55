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
        auto picture = picturereader::read(path);
        if (!std::holds_alternative<QImage>(picture))
            return picture; // read again at the next ask
        entry->picture = std::move(picture);
        entry->read = true;
    }
    return entry->picture;
}

QImage PictureCache::imageOrNull(const QString &path)
{
    auto picture = image(path);
    QImage *read = std::get_if<QImage>(&picture);
    return read ? std::move(*read) : QImage();
}

qsizetype PictureCache::kept() const
{
    QMutexLocker lock(&mutex_);
    qsizetype n = 0;
    for (const std::shared_ptr<Entry> &entry : images_) {
        QMutexLocker entryLock(&entry->mutex);
        n += entry->read ? 1 : 0;
    }
    return n;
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
    if (std::holds_alternative<QSize>(size)) {
        QMutexLocker lock(&mutex_);
        sizes_.insert(path, size);
    }
    return size;
}
