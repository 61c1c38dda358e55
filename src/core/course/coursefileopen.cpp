/*
 * Connects the course file's format to the disk: read() turns a failure to get at the file into a
 * sentence and otherwise passes the bytes on to coursefile::read(), while save() packs the course
 * first and then writes it.
 */
#include "core/course/coursefileopen.h"

#include "core/course/coursefile.h"
#include "core/course/coursetexts.h"
#include "core/files/regularfile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace coursefileopen {

std::variant<Course, QString> read(const QString &path)
{
    auto file = regularfile::read(path, coursefile::maxFileBytes);
    if (const auto *problem = std::get_if<regularfile::Problem>(&file)) {
        switch (*problem) {
        case regularfile::Problem::Missing:
            return coursetexts::refused(QStringLiteral("den finns inte."));
        case regularfile::Problem::Unreadable:
            return coursetexts::refused(QStringLiteral("den gick inte att öppna."));
        case regularfile::Problem::NotRegular:
            return coursetexts::refused(QStringLiteral("det är ingen vanlig fil."));
        case regularfile::Problem::TooLarge:
            return coursefile::fileTooLargeText();
        }
    }
    return coursefile::read(std::get<regularfile::Contents>(file).bytes);
}

std::optional<QString> save(const QString &path, const Course &course)
{
    const QByteArray bytes = coursefile::write(course);
    QSaveFile file(path);
    QString why;
    // Tested before the file is opened, so a course that could not be packed leaves an existing
    // file alone. QSaveFile replaces the target only in commit(), which therefore has to come
    // last.
    if (bytes.isEmpty())
        why = QStringLiteral("kursen kunde inte packas.");
    else if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
             !file.commit())
        why = file.errorString();
    if (why.isEmpty())
        return std::nullopt;
    // Both texts go in with one arg() call, so a "%2" in the file name is not taken for a
    // placeholder.
    return QStringLiteral("Kursen kunde inte sparas i \"%1\": %2")
        .arg(QFileInfo(path).fileName(), why);
}

} // namespace coursefileopen
