/*
 * Turns the chosen course into two UTF-8 values and back. Both values are checked before either is
 * stored, so a refused part leaves the work as it was.
 */
#include "core/files/coursepart.h"

#include "core/files/randomid.h"

namespace coursepart {

namespace {

/// A course file refuses a longer name, in characters.
constexpr qsizetype mostNameCharacters = 4000;

} // namespace

QList<QByteArray> write(const Workspace &work)
{
    if (work.courseId.isEmpty())
        return {};
    return {work.courseId.toUtf8(), work.courseName.toUtf8()};
}

std::optional<QString> read(const QList<QByteArray> &values, Workspace &work)
{
    if (values.size() != 2)
        return QStringLiteral("kursens id och namn ska stå där, inget annat.");
    const QString id = QString::fromUtf8(values[0]);
    if (!randomid::isValid(id))
        return QStringLiteral("kursens id går inte att läsa.");
    const QString name = QString::fromUtf8(values[1]);
    // Counted in code points through UCS-4, so that a character outside the BMP, which takes two
    // QChars, counts once. A name of blanks alone is refused.
    if (name.trimmed().isEmpty() || name.toUcs4().size() > mostNameCharacters)
        return QStringLiteral("kursens namn går inte att läsa.");
    work.courseId = id;
    work.courseName = name;
    return std::nullopt;
}

} // namespace coursepart
