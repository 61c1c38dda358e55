#pragma once

// Archives for the fuzz targets of zip files: a changed byte inside a member breaks the
// archive's CRC, so plain mutations seldom reach what the members hold. Most mutations are
// therefore made to one member, which is then packed again with a CRC that holds.

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <zip.h>

extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

namespace zipmembers {

struct Member
{
    QByteArray name;
    QByteArray bytes;
};

/// The members of an archive of at most `maxSize` bytes unpacked, or nothing.
inline std::optional<QList<Member>> unpack(const uint8_t *data, size_t size, size_t maxSize)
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
inline QByteArray pack(const QList<Member> &members)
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

/// libFuzzer's custom mutation: three times in four one member of the archive mutated and the
/// archive packed again, otherwise (or when the bytes are no archive) the bytes themselves.
inline size_t mutate(uint8_t *data, size_t size, size_t maxSize, unsigned int seed)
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

} // namespace zipmembers
