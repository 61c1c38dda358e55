// Any bytes as a track file: reading never crashes, hangs or takes more memory than its bounds
// allow, a refusal is one of the reader's sentences, whatever is read keeps every bound, and it
// is written and read back unchanged, to the same bytes.
//
// A changed byte inside a member breaks the archive's CRC, so plain mutations seldom reach the
// description or the pictures. Most mutations are therefore made to one member of the archive,
// which is then packed again with a CRC that holds.

#include "core/track/trackfile.h"

#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <zip.h>

extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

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

struct Member
{
    QByteArray name;
    QByteArray bytes;
};

/// The members of an archive of at most `maxSize` bytes unpacked, or nothing.
std::optional<QList<Member>> unpack(const uint8_t *data, size_t size, size_t maxSize)
{
    zip_source_t *source = zip_source_buffer_create(data, size, 0, nullptr);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr;
    if (!archive) {
        zip_source_free(source);
        return std::nullopt;
    }
    QList<Member> members;
    size_t total = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_file_t *file = nullptr;
        if (zip_stat_index(archive, zip_uint64_t(i), ZIP_FL_ENC_RAW, &stat) != 0 ||
            (total += stat.size) > maxSize ||
            !(file = zip_fopen_index(archive, zip_uint64_t(i), 0))) {
            zip_discard(archive);
            return std::nullopt;
        }
        Member m{QByteArray(stat.name), QByteArray(qsizetype(stat.size), 0)};
        const bool whole = zip_fread(file, m.bytes.data(), stat.size) == zip_int64_t(stat.size);
        zip_fclose(file);
        if (!whole) {
            zip_discard(archive);
            return std::nullopt;
        }
        members.append(std::move(m));
    }
    zip_discard(archive);
    return members;
}

/// The members packed again, stored; an empty array when libzip cannot.
QByteArray pack(const QList<Member> &members)
{
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_source_keep(target);
    zip_t *archive = zip_open_from_source(target, ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    if (!archive) {
        zip_source_free(target);
        zip_source_free(target);
        return {};
    }
    for (const Member &m : members) {
        zip_source_t *data =
            zip_source_buffer(archive, m.bytes.constData(), zip_uint64_t(m.bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, m.name.constData(), data, ZIP_FL_ENC_RAW);
        if (index < 0)
            zip_source_free(data);
        else
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    QByteArray bytes;
    zip_stat_t stat;
    if (zip_close(archive) == 0 && zip_source_stat(target, &stat) == 0 &&
        zip_source_open(target) == 0) {
        bytes.resize(qsizetype(stat.size));
        if (zip_source_read(target, bytes.data(), stat.size) != zip_int64_t(stat.size))
            bytes.clear();
        zip_source_close(target);
    } else {
        zip_discard(archive);
    }
    zip_source_free(target);
    return bytes;
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize,
                                          unsigned int seed)
{
    std::minstd_rand random(seed);
    auto members = random() % 4 != 0 ? unpack(data, size, maxSize) : std::nullopt;
    if (!members || members->isEmpty())
        return LLVMFuzzerMutate(data, size, maxSize);

    Member &m = (*members)[qsizetype(random() % quint32(members->size()))];
    if (m.bytes.isEmpty())
        return LLVMFuzzerMutate(data, size, maxSize);
    const size_t length = size_t(m.bytes.size());
    m.bytes.resize(qsizetype(std::max(maxSize, length)));
    m.bytes.resize(
        qsizetype(LLVMFuzzerMutate(reinterpret_cast<uint8_t *>(m.bytes.data()), length, maxSize)));
    const QByteArray packed = pack(*members);
    if (packed.isEmpty() || size_t(packed.size()) > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, packed.constData(), size_t(packed.size()));
    return size_t(packed.size());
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
