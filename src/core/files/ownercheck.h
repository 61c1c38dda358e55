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

// The dearest check value that is worked out: one made elsewhere at another cost still opens up
// to these bounds (about five times our own cost), while a foreign file cannot ask for any amount
// of memory and time. Larger costs are refused before anything is computed.
inline constexpr quint64 maxOpsLimit = 4;
inline constexpr quint64 maxMemLimitBytes = 64 * 1024 * 1024;

/// Whether a stored line 2 can be tested against a typed password at all.
enum class Kind
{
    Checkable, ///< a check value within the bounds, or an older-form password
    TooCostly, ///< an Argon2id check value of a cost past maxOpsLimit or maxMemLimitBytes
    Unknown    ///< a check value of another kind, or one that cannot be read
};
/// What `stored` (line 2, as for matches) is, read from its text alone.
Kind kindOf(const QString &stored);

/// Whether `typed` is the owner's password. `stored` is line 2 as the file reader takes it: a
/// check value (begins with "$"), or the password of an older-form file, compared byte for byte.
/// A check value must be "$argon2id$v=19$m=M,t=T,p=P$salt$hash" with T at most maxOpsLimit and
/// M KiB at most maxMemLimitBytes; any other kind or a larger cost never matches. Spaces, tabs
/// and CRs after a check value are not part of it (an editor or a line-end conversion may leave
/// them).
bool matches(const QString &typed, const QString &stored);

} // namespace ownercheck
