/*
 * Keeps the list of opened track files in the user's settings, with their names in a second list
 * matched to the paths by position. loadNames() turns the pair into a table keyed by absolute
 * path, and saveNames() writes the names back in the order of the list it is given. save() and
 * saveNames() therefore need the same list, or names end up on the wrong paths.
 */
#include "core/settings/recenttracks.h"

#include <QFileInfo>
#include <QSettings>
#include <algorithm>

namespace recenttracks {

namespace {

const QString key = QStringLiteral("egnaBanor");
const QString namesKey = QStringLiteral("egnaBanorNamn"); ///< one for each of the list

const QString organisation = QStringLiteral("Kurvlek");
const QString fileName = QStringLiteral("Senaste");

} // namespace

QStringList withOpened(const QStringList &recent, const QString &path)
{
    const QString opened = QFileInfo(path).absoluteFilePath();
    QStringList out{opened};
    for (const QString &earlier : recent) {
        if (out.size() >= maxCount)
            break;
        // Comparing absolute paths drops the older entry even when it was written as a relative
        // path.
        if (!earlier.isEmpty() && QFileInfo(earlier).absoluteFilePath() != opened)
            out << earlier;
    }
    return out;
}

QStringList load()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organisation, fileName);
    QStringList recent = settings.value(key).toStringList();
    // Done before the cut, so empty entries take up no places.
    recent.removeAll(QString());
    return recent.mid(0, maxCount);
}

void save(const QStringList &recent)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organisation, fileName);
    settings.setValue(key, recent);
}

QHash<QString, QString> loadNames()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organisation, fileName);
    const QStringList paths = settings.value(key).toStringList();
    const QStringList names = settings.value(namesKey).toStringList();
    QHash<QString, QString> out;
    // Reads the lists as stored: dropping empty paths first would shift the names against them.
    for (qsizetype i = 0; i < std::min(paths.size(), names.size()); ++i)
        if (!paths[i].isEmpty() && !names[i].isEmpty())
            out.insert(QFileInfo(paths[i]).absoluteFilePath(), names[i]);
    return out;
}

void saveNames(const QStringList &recent, const QHash<QString, QString> &names)
{
    QStringList list;
    // A path without a name adds an empty string, which keeps the positions in step.
    for (const QString &path : recent)
        list << names.value(QFileInfo(path).absoluteFilePath());
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organisation, fileName);
    settings.setValue(namesKey, list);
}

QString menuText(int index, const QString &path, const QString &name)
{
    // "&1 …" … "1&0 …": the last digit is the mnemonic.
    const QString number = QString::number(index + 1);
    // Index 0 gives "&1 " and index 9 gives "1&0 ".
    QString text = number.chopped(1) + QLatin1Char('&') + number.right(1) + QLatin1Char(' ');
    const QFileInfo file(path);
    // A name shown as it is: "&" in it is no mnemonic.
    const QString shown = QString(name).simplified().replace(u'&', QStringLiteral("&&"));
    if (shown.isEmpty())
        return text + file.completeBaseName().replace(u'&', QStringLiteral("&&"));
    text += shown;
    // Compares with the plain name, since `shown` has its "&" doubled and would differ from an
    // equal file name.
    if (file.completeBaseName() != name.simplified())
        text += QStringLiteral(" (%1)").arg(file.fileName().replace(u'&', QStringLiteral("&&")));
    return text;
}

} // namespace recenttracks
