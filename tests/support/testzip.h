#pragma once

// Zip archives made in a test exactly as the test says, with libzip as any zip tool would make
// them: for the readers of track files and course files.

#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>
#include <utility>
#include <zip.h>

namespace testzip {

struct Member
{
    QByteArray name;
    QByteArray bytes;
    bool compress = false;
};

/// An archive of exactly these members, made here with libzip as any zip tool would. A name
/// given twice is written as another name and then renamed in the bytes, which libzip itself
/// would not do.
inline QByteArray zipOf(const QList<Member> &members)
{
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_source_keep(target);
    zip_t *archive = zip_open_from_source(target, ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    QList<QByteArray> names;
    QList<std::pair<QByteArray, QByteArray>> renames;
    for (const Member &m : members) {
        QByteArray name = m.name;
        if (names.contains(name)) {
            name.back() = '#';
            renames.append({name, m.name});
        }
        names.append(name);
        zip_source_t *data =
            zip_source_buffer(archive, m.bytes.constData(), zip_uint64_t(m.bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name.constData(), data, ZIP_FL_ENC_RAW);
        zip_set_file_compression(archive, zip_uint64_t(index),
                                 m.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    EXPECT_EQ(zip_close(archive), 0);
    zip_stat_t stat;
    zip_source_stat(target, &stat);
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    zip_source_open(target);
    zip_source_read(target, bytes.data(), stat.size);
    zip_source_close(target);
    zip_source_free(target);
    for (const auto &[from, to] : renames)
        bytes.replace(from, to); // in the local header and in the central directory
    return bytes;
}

} // namespace testzip
