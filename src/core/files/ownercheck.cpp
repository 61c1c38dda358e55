#include "core/files/ownercheck.h"

#include <QByteArray>
#include <sodium.h>

namespace ownercheck {

static_assert(opsLimit >= crypto_pwhash_OPSLIMIT_MIN && opsLimit <= crypto_pwhash_OPSLIMIT_MAX);
static_assert(memLimitBytes >= crypto_pwhash_MEMLIMIT_MIN);

namespace {

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString checkValue(const QString &password)
{
    if (!sodiumReady())
        return {};
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, bytes.constData(), quint64(bytes.size()), opsLimit,
                              memLimitBytes, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool matches(const QString &typed, const QString &stored)
{
    if (!sodiumReady())
        return false;
    const QByteArray typedBytes = typed.toUtf8();
    const QByteArray storedBytes = stored.toUtf8();

    if (storedBytes.startsWith('$')) {
        // The library reads the value as a C string: an embedded NUL would cut it short.
        if (storedBytes.contains('\0') ||
            crypto_pwhash_str_needs_rehash(storedBytes.constData(), opsLimit, memLimitBytes) != 0)
            return false;
        return crypto_pwhash_str_verify(storedBytes.constData(), typedBytes.constData(),
                                        quint64(typedBytes.size())) == 0;
    }

    // Older form: the password itself. Only the lengths may show in the time taken.
    if (typedBytes.size() != storedBytes.size())
        return false;
    return sodium_memcmp(typedBytes.constData(), storedBytes.constData(),
                         size_t(typedBytes.size())) == 0;
}

} // namespace ownercheck
