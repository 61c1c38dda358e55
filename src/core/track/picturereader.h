#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <variant>

/// Reading the pictures of the data folder. Every reader of a picture (the track choice, the
/// finish, the window and the headless drive) goes through here, so a missing or broken file
/// always gives the same Swedish text, naming the file.
namespace picturereader {

/// The picture, or the text to show when it cannot be read.
std::variant<QImage, QString> read(const QString &path);

/// Only the size, without decoding the pixels; the text to show when it cannot be read.
std::variant<QSize, QString> readSize(const QString &path);

/// "Bilden … kunde inte läsas." for a file.
QString unreadable(const QString &path);

} // namespace picturereader
