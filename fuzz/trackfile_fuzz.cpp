// Any bytes as a track file: reading never crashes, hangs or takes more memory than its bounds
// allow, a refusal is one of the reader's sentences, whatever is read keeps every bound, and it
// is written and read back unchanged, to the same bytes.
//
// Most mutations are made to one member of the archive (zipmembers.h), so that they reach the
// description and the pictures.

#include "core/track/trackfile.h"
#include "zipmembers.h"

#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// libpng and libjpeg report every broken picture through Qt's warnings.
void silent(QtMsgType, const QMessageLogContext &, const QString &) {}

bool withinBounds(const TrackData &t)
{
    using namespace trackfile;
    const QRect inside(QPoint(0, 0), t.picture.size());
    if (t.picture.isNull() || t.picture.width() > maxSide || t.picture.height() > maxSide ||
        t.mask.size() != t.picture.size() || !inside.contains(t.start))
        return false;
    if (t.startDir < 0 || t.startDir > 345 || t.startDir % 15 != 0 || t.gold < 1 ||
        t.gold > maxGold || t.barriers.size() > maxBarriers || t.sample.size() > maxSampleLines)
        return false;
    for (const TrackBarrier &b : t.barriers)
        if (b.phase < 0 || b.phase >= phaseCount || !inside.contains(b.corner))
            return false;
    for (const QString *text : {&t.name, &t.author, &t.task})
        if (characterCount(*text) > maxTextLength)
            return false;
    if (t.hints.size() > maxHints || t.hints != ladderOf(t.hints) || t.hintAfter < minHintAfter ||
        t.hintAfter > maxHintAfter)
        return false;
    for (const QString &hint : t.hints)
        if (characterCount(hint) > maxTextLength)
            return false;
    for (const QString &line : t.sample)
        if (characterCount(line) > maxTextLength || line.contains(u'\n') || line.contains(u'\r'))
            return false;
    return !t.name.trimmed().isEmpty();
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize,
                                          unsigned int seed)
{
    return zipmembers::mutate(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (qInstallMessageHandler(silent), true);
    (void)quiet;

    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    auto result = trackfile::read(file);
    if (const auto *problem = std::get_if<QString>(&result)) {
        if (!problem->startsWith(QStringLiteral("Banfilen kunde inte läsas: ")))
            std::abort();
        return 0;
    }

    const TrackData &track = std::get<TrackData>(result);
    if (!withinBounds(track))
        std::abort();
    const QByteArray written = trackfile::write(track);
    auto back = trackfile::read(written);
    const auto *again = std::get_if<TrackData>(&back);
    if (!again || *again != track || trackfile::write(*again) != written)
        std::abort();
    return 0;
}
