// Any bytes as a course file: reading never crashes, hangs or takes more memory than its bounds
// allow, a refusal is one of the reader's sentences, whatever is read keeps every bound, and it
// is written and read back unchanged, to the same bytes.
//
// Most mutations are made to one member of the archive (zipmembers.h): kurs.json, or one of the
// course's own tracks.

#include "core/course/coursefile.h"
#include "core/track/trackfile.h"
#include "zipmembers.h"

#include <QSet>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// libpng and libjpeg report every broken picture through Qt's warnings.
void silent(QtMsgType, const QMessageLogContext &, const QString &) {}

bool withinBounds(const Course &c)
{
    if (c.tracks.isEmpty() || c.tracks.size() > course::maxTracks || c.id.size() != 32 ||
        trackfile::characterCount(c.name) > coursefile::maxTextLength ||
        trackfile::characterCount(c.author) > coursefile::maxTextLength)
        return false;
    QSet<QString> seen; // each built-in track, member and own track once
    for (const CourseTrack &t : c.tracks) {
        if (t.unlock.kind == CourseUnlock::Kind::Stars && t.unlock.stars < 1)
            return false;
        const QString key = t.isBuiltin() ? QString::number(t.builtin) : u'm' + t.member;
        if (seen.contains(key) || (!t.isBuiltin() && seen.contains(u'i' + t.identity)))
            return false;
        seen << key;
        if (t.isBuiltin()) {
            if (t.builtin < 1 || t.builtin > 10 || !t.file.isEmpty())
                return false;
            continue;
        }
        seen << u'i' + t.identity;
        // Each own track is a whole track file that is no draft, under its own identity.
        if (t.file.size() > coursefile::maxMemberBytes)
            return false;
        const auto track = trackfile::read(t.file);
        const auto *read = std::get_if<TrackData>(&track);
        if (!read || read->draft || trackfile::idOf(*read) != t.identity || read->name != t.name)
            return false;
    }
    return true;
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
    auto result = coursefile::read(file);
    if (const auto *problem = std::get_if<QString>(&result)) {
        if (!problem->startsWith(QStringLiteral("Kursfilen kunde inte läsas: ")))
            std::abort();
        return 0;
    }

    const Course &course = std::get<Course>(result);
    if (!withinBounds(course))
        std::abort();
    const QByteArray written = coursefile::write(course);
    auto back = coursefile::read(written);
    const auto *again = std::get_if<Course>(&back);
    if (!again || *again != course || coursefile::write(*again) != written)
        std::abort();
    return 0;
}
