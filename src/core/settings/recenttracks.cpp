#include "core/settings/recenttracks.h"

#include <QFileInfo>
#include <QSettings>

namespace recenttracks {

namespace {

const QString key = QStringLiteral("egnaBanor");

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
        if (!earlier.isEmpty() && QFileInfo(earlier).absoluteFilePath() != opened)
            out << earlier;
    }
    return out;
}

QStringList load()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organisation, fileName);
    QStringList recent = settings.value(key).toStringList();
    recent.removeAll(QString());
    return recent.mid(0, maxCount);
}

void save(const QStringList &recent)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organisation, fileName);
    settings.setValue(key, recent);
}

} // namespace recenttracks
