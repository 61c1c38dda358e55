#include "core/files/programparts.h"

#include "core/files/coursepart.h"
#include "core/files/attemptspart.h"

#include <span>

namespace programparts {

namespace {

struct Codec
{
    QByteArrayView name;
    QList<QByteArray> (*write)(const Workspace &);
    /// Nothing when every value was read.
    std::optional<QString> (*read)(const QList<QByteArray> &values, Workspace &);
};

/// A track's key in a part's value: "1" to "10" for the built-in tracks, the track's id for a
/// track file's track.
QByteArray builtInKey(int track)
{
    return QByteArray::number(track);
}

/// The built-in track `key` names (1 to 10), or 0.
int builtInTrack(QByteArrayView key)
{
    bool ok = false;
    const int n = key.toInt(&ok);
    return ok && n >= 1 && n <= Workspace::trackCount && QByteArray::number(n) == key ? n : 0;
}

OwnTrackWork *ownWork(Workspace &work, QByteArrayView id)
{
    for (OwnTrackWork &w : work.own)
        if (w.id.toUtf8() == id)
            return &w;
    return nullptr;
}

/// Reads a non-negative count of at most `most`.
std::optional<std::int32_t> count(QByteArrayView digits, std::int32_t most)
{
    bool ok = false;
    const int n = digits.toInt(&ok);
    if (!ok || n < 0 || n > most || QByteArray::number(n) != digits)
        return std::nullopt;
    return n;
}

// "hints": one value "KEY COUNT" for every track whose hints the pupil has opened.
constexpr std::int32_t mostHints = 100;

QList<QByteArray> writeHints(const Workspace &work)
{
    QList<QByteArray> values;
    for (int t = 1; t <= Workspace::trackCount; ++t)
        if (const std::int32_t n = work.hintsOpened[size_t(t)])
            values.append(builtInKey(t) + ' ' + QByteArray::number(n));
    for (const OwnTrackWork &w : work.own)
        if (w.holdsWork() && w.hintsOpened)
            values.append(w.id.toUtf8() + ' ' + QByteArray::number(w.hintsOpened));
    return values;
}

std::optional<QString> readHints(const QList<QByteArray> &values, Workspace &work)
{
    for (const QByteArray &value : values) {
        const qsizetype space = value.indexOf(' ');
        const QByteArrayView key = QByteArrayView(value).first(space < 0 ? 0 : space);
        const auto n = count(QByteArrayView(value).sliced(space + 1), mostHints);
        if (space < 0 || !n)
            return QStringLiteral("antalet öppnade ledtrådar går inte att läsa.");
        if (const int t = builtInTrack(key))
            work.hintsOpened[size_t(t)] = *n;
        else if (OwnTrackWork *w = ownWork(work, key))
            w->hintsOpened = *n;
        else
            return QStringLiteral("ledtrådarna hör till en bana som filen inte har arbete på.");
    }
    return std::nullopt;
}

// Each kind of part, in the order the file writes them.
const Codec codecs[] = {
    {"hints", writeHints, readHints},
    {"course", coursepart::write, coursepart::read},
    {"attempts", attemptspart::write, attemptspart::read},
};

} // namespace

QList<Part> written(const Workspace &work)
{
    QList<Part> parts;
    for (const Codec &codec : std::span(codecs)) {
        QList<QByteArray> values = codec.write(work);
        if (!values.isEmpty())
            parts.append(Part{codec.name.toByteArray(), std::move(values)});
    }
    return parts;
}

std::optional<QString> read(const Part &part, Workspace &work)
{
    for (const Codec &codec : std::span(codecs)) {
        if (codec.name != part.name)
            continue;
        if (auto problem = codec.read(part.values, work))
            return QStringLiteral("Delen \"%1\" är skadad: %2")
                .arg(QString::fromUtf8(part.name), *problem);
        return std::nullopt;
    }
    return QStringLiteral("Filen har en del (\"%1\") som den här versionen av Kurvlek inte "
                          "känner till. Den är sparad av en nyare Kurvlek.")
        .arg(QString::fromUtf8(part.name).left(40));
}

} // namespace programparts
