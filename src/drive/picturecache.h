#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>
#include <memory>
#include <variant>

/// The pictures of the data folder, each read once and then shared by every stage that asks,
/// from any thread: a class check drives many files at once and each track's mask is decoded
/// only by the first drive that needs it. The images are never changed after reading, so the
/// stages share their pixels (QImage's shared data) without copying.
class PictureCache
{
public:
    /// The decoded picture, or the text picturereader::read gives when it cannot be read.
    std::variant<QImage, QString> image(const QString &path);
    /// The picture's size, or the text picturereader::readSize gives.
    std::variant<QSize, QString> size(const QString &path);

private:
    struct Entry
    {
        QMutex mutex;
        bool read = false;
        std::variant<QImage, QString> picture;
    };

    QMutex mutex_; ///< guards the two tables, not the reading of a picture
    QHash<QString, std::shared_ptr<Entry>> images_;
    QHash<QString, std::variant<QSize, QString>> sizes_;
};
