#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <variant>

/// Reading the pictures of the data folder. Every reader of a picture (the track choice, the
/// finish, the window and the headless drive) goes through here, so a missing or broken file
/// always gives the same Swedish text, naming the file, on one line.
///
/// A picture is read as program files are (regularfile::read): only a regular file, in one
/// opening that never waits, so a named pipe or a device among the pictures is refused instead
/// of waited on. Its header is read before its pixels: a picture that declares more than
/// maxSide pixels on a side is refused undecoded, and so is a JPEG that would take too long to
/// decode for its many scans (jpegExcess).
namespace picturereader {

/// The largest width and height a picture may declare. The largest track is about 2 000 pixels
/// on a side; at 4 096 a decoded picture takes at most 64 MB.
inline constexpr int maxSide = 4096;
/// The largest file read: an uncompressed 32-bit picture of maxSide × maxSide with room for its
/// header.
inline constexpr qint64 maxFileBytes = qint64(maxSide) * maxSide * 4 + 1024 * 1024;

/// The picture, or the text to show when it cannot be read.
std::variant<QImage, QString> read(const QString &path);

/// A picture with the bytes of the file it was decoded from.
struct PictureFile
{
    QImage picture;
    QByteArray bytes;
};
/// As read(), keeping the file's bytes: one reading for the picture and its file.
std::variant<PictureFile, QString> readWithBytes(const QString &path);

/// Only the size, without decoding the pixels; the text to show when it cannot be read.
std::variant<QSize, QString> readSize(const QString &path);

/// When `bytes` are a JPEG with more scans or marker segments than any camera or editor writes
/// (jpegmarkers), the reason, as words that follow the picture's name: "är delad i …".
std::optional<QString> jpegExcess(const QByteArray &bytes);

/// "Bilden … kunde inte läsas." for a file.
QString unreadable(const QString &path);

/// A track's mask must cover its picture pixel for pixel: the text when it has another size.
std::optional<QString> maskProblem(const QString &maskPath, QSize mask, QSize picture);

} // namespace picturereader
