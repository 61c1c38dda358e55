/*
 * Translates file names between the system's bytes and QString, and lists folders with names
 * translated that way. decode keeps a byte outside valid UTF-8 as a lone low surrogate and encode
 * turns it back, so a name from entries can go to opendir or stat again. filesIn picks and sorts
 * the decoded names, then sends each path through isFolder, which encodes it anew. Text from shown
 * is for display only: encode would write its "\xC5" as four plain characters.
 */
#include "core/files/nativename.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace nativename {

namespace {

constexpr char16_t keptBase = 0xDC00;

bool isKept(char16_t u)
{
    // ASCII bytes are valid by themselves, so a kept byte is at least 0x80: 0xC5 becomes U+DCC5.
    return u >= keptBase + 0x80 && u <= keptBase + 0xFF;
}

bool continuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

/// The length of the valid UTF-8 character at `i`, or 0 when the byte there starts none
/// (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF).
qsizetype characterAt(QByteArrayView bytes, qsizetype i)
{
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[i + k]); };
    const unsigned char b = at(0);
    // Tested before at(1) and later bytes are read, as a name may end in the middle of a
    // character.
    const qsizetype left = bytes.size() - i;
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF)
        return left >= 2 && continuation(at(1)) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        if (left < 3 || !continuation(at(1)) || !continuation(at(2)))
            return 0;
        // ED B3 85 would spell U+DCC5, the mark of a kept C5. Refused here, it becomes three kept
        // bytes instead and the two stay distinct.
        if ((b == 0xE0 && at(1) < 0xA0) || (b == 0xED && at(1) > 0x9F))
            return 0;
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (left < 4 || !continuation(at(1)) || !continuation(at(2)) || !continuation(at(3)))
            return 0;
        if ((b == 0xF0 && at(1) < 0x90) || (b == 0xF4 && at(1) > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

} // namespace

QString decode(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    qsizetype start = 0; // of the valid run not yet added
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype n = characterAt(bytes, i);
        if (n > 0) {
            i += n;
            continue;
        }
        out += QString::fromUtf8(bytes.sliced(start, i - start));
        out += QChar(char16_t(keptBase + static_cast<unsigned char>(bytes[i])));
        // Moves on by one byte only: in C5 73 61 the C5 lacks its continuation byte and is kept,
        // then "sa" is read as usual.
        start = ++i;
    }
    out += QString::fromUtf8(bytes.sliced(start));
    return out;
}

QByteArray encode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // A kept byte is a lone surrogate: it cannot follow a high one.
        if (!isKept(u) || (i > 0 && text[i - 1].isHighSurrogate()))
            continue;
        out += text.sliced(start, i - start).toUtf8();
        // U+DCC5 less the base gives the byte C5. toUtf8 must not see it, since a lone surrogate
        // has no UTF-8 form.
        out += char(u - keptBase);
        start = i + 1;
    }
    out += text.sliced(start).toUtf8();
    return out;
}

QString shown(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (isKept(u) && !(i > 0 && text[i - 1].isHighSurrogate()))
            out += QLatin1String("\\x") + QString::number(uint(u - keptBase), 16).toUpper();
        else
            out += text[i];
    }
    return out;
}

std::optional<QStringList> entries(const QString &folder)
{
    // opendir refuses an empty name, so an empty folder is read as the current one.
    const QByteArray name = encode(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR *dir = ::opendir(name.constData());
    if (!dir)
        return std::nullopt;
    QStringList names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArrayView bytes(entry->d_name);
        if (bytes == "." || bytes == "..")
            continue;
        names << decode(bytes);
    }
    ::closedir(dir);
    return names;
}

bool isFolder(const QString &path)
{
    struct stat info;
    // A failed stat, as on a broken link, answers false, so filesIn keeps such an entry.
    return ::stat(encode(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<QStringList> filesIn(const QString &folder, const QString &suffix)
{
    const std::optional<QStringList> names = entries(folder);
    if (!names)
        return std::nullopt;
    QStringList matching;
    for (const QString &name : *names) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            matching << name;
    }
    std::sort(matching.begin(), matching.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        // Names that differ only in case get a fixed order, "A.kvl" before "a.kvl", whatever order
        // the folder gave.
        return order != 0 ? order < 0 : a < b;
    });
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    QStringList paths;
    for (const QString &name : std::as_const(matching)) {
        if (!isFolder(prefix + name))
            paths << prefix + name;
    }
    return paths;
}

} // namespace nativename
