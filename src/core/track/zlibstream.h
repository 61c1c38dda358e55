#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

/// Unpacking a zlib stream (RFC 1950, DEFLATE of RFC 1951) whose unpacked size is known, as in a
/// PNG picture. A long run of one byte, as a track's mask is made of, is written at once rather
/// than byte by byte, which makes a mask several times quicker to unpack than with zlib itself.
namespace zlibstream {

/// The `size` bytes the stream `zlib` unpacks to, or nothing when it is not a whole, sound
/// stream of exactly that many bytes (its Adler-32 checked) followed by nothing.
std::optional<QByteArray> unpack(QByteArrayView zlib, qsizetype size);

} // namespace zlibstream
