#include "core/files/ownercheck.h"

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <optional>
#include <sodium.h>

namespace ownercheck {

static_assert(opsLimit >= crypto_pwhash_OPSLIMIT_MIN && opsLimit <= crypto_pwhash_OPSLIMIT_MAX);
static_assert(memLimitBytes >= crypto_pwhash_MEMLIMIT_MIN);
static_assert(opsLimit <= maxOpsLimit && memLimitBytes <= maxMemLimitBytes,
              "our own check values must open");

namespace {

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

/// Reads the decimal number at the start of `text` up to `stop`, and moves past both. Nothing
/// when there is no digit or no `stop`; a number past `max` is read as max + 1.
std::optional<quint64> takeNumber(QByteArrayView &text, char stop, quint64 max)
{
    quint64 value = 0;
    qsizetype i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + quint64(text[i] - '0'), max + 1);
    if (i == 0 || i >= text.size() || text[i] != stop)
        return std::nullopt;
    text = text.sliced(i + 1);
    return value;
}

/// Whether the cost a check value names is within our bounds, read from its text alone.
Kind valueKind(QByteArrayView value)
{
    constexpr QByteArrayView prefix("$argon2id$v=19$m=");
    if (value.contains('\0') || !value.startsWith(prefix))
        return Kind::Unknown;
    QByteArrayView rest = value.sliced(prefix.size());
    const auto memKiB = takeNumber(rest, ',', maxMemLimitBytes / 1024);
    if (!memKiB || !rest.startsWith("t="))
        return Kind::Unknown;
    rest = rest.sliced(2);
    const auto passes = takeNumber(rest, ',', maxOpsLimit);
    if (!passes || !rest.startsWith("p="))
        return Kind::Unknown;
    return *memKiB > maxMemLimitBytes / 1024 || *passes > maxOpsLimit ? Kind::TooCostly
                                                                      : Kind::Checkable;
}

QByteArrayView withoutTrailingBlanks(QByteArrayView value)
{
    while (!value.isEmpty() &&
           (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
        value.chop(1);
    return value;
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

Kind kindOf(const QString &stored)
{
    const QByteArray bytes = stored.toUtf8();
    return bytes.startsWith('$') ? valueKind(withoutTrailingBlanks(bytes)) : Kind::Checkable;
}

bool matches(const QString &typed, const QString &stored)
{
    if (!sodiumReady())
        return false;
    const QByteArray typedBytes = typed.toUtf8();
    const QByteArray storedBytes = stored.toUtf8();

    if (storedBytes.startsWith('$')) {
        const QByteArray value = withoutTrailingBlanks(storedBytes).toByteArray();
        // The library reads the value as a C string: an embedded NUL would cut it short.
        if (valueKind(value) != Kind::Checkable)
            return false;
        return crypto_pwhash_str_verify(value.constData(), typedBytes.constData(),
                                        quint64(typedBytes.size())) == 0;
    }

    // Older form: the password itself. Only the lengths may show in the time taken.
    if (typedBytes.size() != storedBytes.size())
        return false;
    return sodium_memcmp(typedBytes.constData(), storedBytes.constData(),
                         size_t(typedBytes.size())) == 0;
}

} // namespace ownercheck
