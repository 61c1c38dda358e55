#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

/// A quick way to decode the plain PNG pictures a track file's mask mostly is (as the program
/// writes it: 8 bits of a palette; or 8-bit RGB, as a painting program writes it), to the same
/// image as Qt's own PNG reader gives. A mask of a few areas of one colour is several times
/// quicker to unpack this way.
namespace fastpng {

/// The picture, or nothing when it is of another kind (interlaced, grey, with transparency,
/// with a colour profile, text or any other extra part) or not exactly sound: then Qt's reader
/// is to decode it, and says what is wrong with it.
std::optional<QImage> decode(const QByteArray &png);

} // namespace fastpng
