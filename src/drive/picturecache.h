#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>
#include <memory>
#include <variant>

/// Pictures read once and kept by their path, then shared by everyone who asks, from any thread:
/// a class check drives many files at once and each track's mask is decoded only by the first
/// drive that needs it; the window and the track editor read each truck and barrier picture the
/// first time only. The images are never changed after reading, so the askers share their
/// pixels (QImage's shared data) without copying. A picture that cannot be read is not kept:
/// each ask reads it again and, while it still fails, gives picturereader's text again.
class PictureCache
{
public:
    /// The decoded picture, or the text picturereader::read gives when it cannot be read.
    std::variant<QImage, QString> image(const QString &path);
    /// The picture, or a null image when it cannot be read.
    QImage imageOrNull(const QString &path);
    /// The picture's size, or the text picturereader::readSize gives.
    std::variant<QSize, QString> size(const QString &path);
    /// How many pictures are kept.
    qsizetype kept() const;

private:
    struct Entry
    {
        QMutex mutex;
        bool read = false;
        std::variant<QImage, QString> picture;
    };

    mutable QMutex mutex_; ///< guards the two tables, not the reading of a picture
    QHash<QString, std::shared_ptr<Entry>> images_;
    QHash<QString, std::variant<QSize, QString>> sizes_;
};
