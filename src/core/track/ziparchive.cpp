/*
 * Reads and writes zip archives held wholly in memory, using libzip. Opening goes through the
 * archive's directory once, refuses names that lead outward or occur twice, and hands back the
 * open archive with each member's index and declared size by name. Reading takes such an entry and
 * unpacks it from that same archive, so the opened value has to live on until the read is done.
 * Writing is separate: it builds a new archive in a memory buffer and copies the finished bytes
 * out.
 */
#include "core/track/ziparchive.h"

#include <QStringView>
#include <limits>
#include <zip.h>

namespace ziparchive {

namespace {

struct FileCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

} // namespace

void ArchiveCloser::operator()(zip *archive) const
{
    zip_discard(archive);
}

// Both separators count whatever the platform, and only a whole piece equal to ".." is refused:
// "pics\..\x" splits into "pics", "..", "x" and is outward, while "a..b" passes.
bool pointsOutward(const QString &name)
{
    if (name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(QChar(0)))
        return true;
    // A drive prefix such as "C:" is refused even without a slash after it, since "C:x" is also a
    // path of its own.
    if (name.size() >= 2 && name[1] == u':' && name[0].isLetter())
        return true;
    for (QStringView part : QStringView(name).tokenize(u'/'))
        for (QStringView piece : part.tokenize(u'\\'))
            if (piece == u"..")
                return true;
    return false;
}

std::variant<Opened, Problem> open(const QByteArray &bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return Problem{Problem::Kind::NotZip, {}};
    }
    Opened opened;
    opened.archive.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!opened.archive) {
        // libzip takes over the source only when the open succeeds, so after a failure it must be
        // freed here.
        zip_source_free(source);
        const int code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        return Problem{code == ZIP_ER_INCONS || code == ZIP_ER_CRC ? Problem::Kind::Damaged
                                                                   : Problem::Kind::NotZip,
                       {}};
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(opened.archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(opened.archive.get(), zip_uint64_t(i), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
            return Problem{Problem::Kind::Damaged, {}};
        // With flags 0 libzip gives names as UTF-8, converting those stored in another encoding,
        // so the checks below see the decoded name.
        const QString name = QString::fromUtf8(stat.name);
        if (pointsOutward(name))
            return Problem{Problem::Kind::OutwardName, name};
        // The comparison is exact: "A.png" and "a.png" are two members.
        if (opened.members.contains(name))
            return Problem{Problem::Kind::TwoOfOneName, name};
        // A size past what a QByteArray holds is kept as the largest, so every bound refuses it.
        const qint64 size = stat.size > zip_uint64_t(std::numeric_limits<qint64>::max())
                                ? std::numeric_limits<qint64>::max()
                                : qint64(stat.size);
        opened.members.insert(name, {zip_uint64_t(i), size});
    }
    return opened;
}

std::variant<QByteArray, Problem> read(const Opened &opened, const QString &name, Entry entry)
{
    const Problem damaged{Problem::Kind::MemberDamaged, name};
    std::unique_ptr<zip_file_t, FileCloser> file(
        zip_fopen_index(opened.archive.get(), entry.index, 0));
    if (!file)
        return damaged;
    // One byte more than declared leaves room to notice a member that is too long. The addition
    // needs entry.size below the qint64 maximum, which open may store, so the size has to be
    // bounded before this call.
    QByteArray bytes(entry.size + 1, Qt::Uninitialized);
    qint64 done = 0;
    // Read on to the end, one byte past the declared size: libzip checks the CRC there.
    while (done <= entry.size) {
        // With a declared size of 5, the first read asks for 6 and may get 5; the next asks for 1
        // and gets 0, which ends the loop with done at 5. A longer member brings done to 6 and
        // fails the comparison below.
        const zip_int64_t got =
            zip_fread(file.get(), bytes.data() + done, zip_uint64_t(entry.size + 1 - done));
        if (got < 0)
            return damaged;
        if (got == 0)
            break;
        done += got;
    }
    if (done != entry.size)
        return damaged;
    bytes.truncate(entry.size);
    return bytes;
}

QByteArray write(const QList<Member> &members)
{
    constexpr zip_uint16_t dosTime = 0;
    // The DOS date packs years since 1980 from bit 9, the month from bit 5 and the day lowest: 40
    // << 9 | 1 << 5 | 1 = 20513.
    constexpr zip_uint16_t dosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!target)
        return {};
    // Closing the archive releases its reference to the target; this extra one keeps the buffer
    // alive so the result can be read back.
    zip_source_keep(target);
    zip_t *archive = zip_open_from_source(target, ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    if (!archive) {
        // Both references are ours: the one the archive did not take and the kept one.
        zip_source_free(target);
        zip_source_free(target);
        return {};
    }
    bool ok = true;
    for (const Member &m : members) {
        // The buffer is not copied, and libzip reads it first in zip_close, so the members' bytes
        // must stay unchanged until then.
        zip_source_t *data =
            zip_source_buffer(archive, m.bytes.constData(), zip_uint64_t(m.bytes.size()), 0);
        // Without the overwrite flag a name already added is an error, so two members of one name
        // make the whole result empty.
        const zip_int64_t index =
            data ? zip_file_add(archive, m.name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // A source that was not added still belongs to us; freeing null does nothing.
            zip_source_free(data);
            ok = false;
            break;
        }
        ok = zip_set_file_compression(archive, zip_uint64_t(index),
                                      m.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0 &&
             zip_file_set_dostime(archive, zip_uint64_t(index), dosTime, dosDate, 0) == 0;
        if (!ok)
            break;
    }
    // A failed zip_close leaves the archive open, so it is discarded just as after a failed
    // member.
    if (!ok || zip_close(archive) != 0) {
        zip_discard(archive);
        ok = false;
    }
    QByteArray bytes;
    if (ok && zip_source_open(target) == 0) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_source_stat(target, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
            bytes.resize(qsizetype(stat.size));
            // A short read gives an empty result rather than half an archive.
            if (zip_source_read(target, bytes.data(), stat.size) != zip_int64_t(stat.size))
                bytes.clear();
        }
        zip_source_close(target);
    }
    zip_source_free(target);
    return bytes;
}

} // namespace ziparchive
