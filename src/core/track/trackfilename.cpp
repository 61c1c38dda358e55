/*
 * Builds a file name from a track's name by replacing, trimming and cutting, with a fixed base
 * when nothing is left.
 */
#include "core/track/trackfilename.h"

#include "core/track/trackfile.h"

namespace trackfilename {

namespace {

constexpr int maxBaseLength = 100; ///< characters, well within every file system's bound

} // namespace

QString proposed(const QString &trackName)
{
    QString base;
    for (const QChar c : trackName) {
        // A tab counts as a control character, so "a\tb" becomes "a-b" before simplified() could
        // make it a space.
        const bool forbidden = c.category() == QChar::Other_Control ||
                               QStringLiteral("/\\:*?\"<>|").contains(c);
        base += forbidden ? QChar(u'-') : c;
    }
    base = base.simplified();
    while (base.startsWith(u'.'))
        base.remove(0, 1);
    base = base.left(maxBaseLength).trimmed();
    if (base.isEmpty())
        base = QStringLiteral("bana");
    return base + QLatin1Char('.') + trackfile::suffix;
}

} // namespace trackfilename
