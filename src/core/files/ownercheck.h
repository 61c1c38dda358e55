#pragma once

#include <QString>
#include <QtGlobal>

/// The owner password of a program file: the check value stored in its line 2 and the test of a
/// typed password against it.
namespace ownercheck {

// Cost of one hash: Argon2id with 19 MiB of memory and two passes, one lane. About a tenth of a
// second here, short enough for a dialog, slow enough to make guessing dear.
inline constexpr quint64 opsLimit = 2;
inline constexpr quint64 memLimitBytes = 19456 * 1024;

/// "$argon2id$v=19$m=19456,t=2,p=1$" followed by a fresh salt and the hash, in base64 without
/// padding. Empty when the hash could not be computed (memory short).
QString checkValue(const QString &password);

/// Whether `typed` is the owner's password. `stored` is line 2 as the file reader takes it: a
/// check value (begins with "$"), or the password of an older-form file, compared byte for byte.
/// A check value of any other cost or kind never matches: a foreign file could otherwise ask
/// for any amount of memory and time.
bool matches(const QString &typed, const QString &stored);

} // namespace ownercheck
