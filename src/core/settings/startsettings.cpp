/*
 * Settles what the program starts with by combining the administrator's file with the pupil's. A
 * lock is read first, from the administrator's file alone; chosen then tries the pupil's value
 * unless it is locked, next the administrator's, and what neither gives keeps its default from
 * Settings. The small readers return an empty optional for a value they do not accept, which is
 * what sends the search on to the next source.
 */
#include "core/settings/startsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <optional>

namespace startsettings {

namespace {

const QString speedKey = QStringLiteral("Standard/hastighet");
const QString gameModeKey = QStringLiteral("Standard/spelläge");
const QString classFolderKey = QStringLiteral("Standard/klassmapp");
const QString speedLockKey = QStringLiteral("Lås/hastighet");
const QString gameModeLockKey = QStringLiteral("Lås/spelläge");
const QString hintsKey = QStringLiteral("Standard/ledtrådar");
const QString hintsLockKey = QStringLiteral("Lås/ledtrådar");

QString text(const QSettings &settings, const QString &key)
{
    return settings.value(key).toString().trimmed();
}

std::optional<int> speedOf(const QSettings &settings)
{
    bool ok = false;
    const int speed = text(settings, speedKey).toInt(&ok);
    // Out of range is refused, not clamped: a 7 in the pupil's file gives way to the
    // administrator's 2 instead of becoming 5. A missing key arrives as an empty string, which
    // toInt fails on.
    if (!ok || speed < 1 || speed > 5)
        return std::nullopt;
    return speed;
}

std::optional<bool> yesOrNo(const QSettings &settings, const QString &key)
{
    const QString value = text(settings, key).toLower();
    if (value == QLatin1String("true") || value == QLatin1String("ja") ||
        value == QLatin1String("1"))
        return true;
    if (value == QLatin1String("false") || value == QLatin1String("nej") ||
        value == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<QString> folderOf(const QSettings &settings)
{
    const QString folder = text(settings, classFolderKey);
    // A relative path would depend on the folder the program was started from. The folder must
    // exist at the moment of reading, or the next source is tried.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        return std::nullopt;
    return QDir::cleanPath(folder);
}

/// The pupil's value where it is not locked and can be read, else the administrator's.
template <typename T, typename Read>
std::optional<T> chosen(const QSettings &system, const QSettings &user, bool locked, Read read)
{
    if (!locked) {
        if (auto own = read(user))
            return own;
    }
    return read(system);
}

} // namespace

Settings read(const QSettings &system, const QSettings &user)
{
    Settings s;
    // A missing or unreadable lock counts as unlocked, and a lock written in the pupil's own file
    // has no effect.
    s.speedLocked = yesOrNo(system, speedLockKey).value_or(false);
    s.gameModeLocked = yesOrNo(system, gameModeLockKey).value_or(false);
    // Locked without a usable administrator's value, the speed is the default 1, whatever the
    // pupil's file says.
    s.speed = chosen<int>(system, user, s.speedLocked, speedOf).value_or(s.speed);
    s.gameMode = chosen<bool>(system, user, s.gameModeLocked, [](const QSettings &settings) {
                     return yesOrNo(settings, gameModeKey);
                 }).value_or(s.gameMode);
    s.hintsLocked = yesOrNo(system, hintsLockKey).value_or(false);
    s.hints = chosen<bool>(system, user, s.hintsLocked, [](const QSettings &settings) {
                  return yesOrNo(settings, hintsKey);
              }).value_or(s.hints);
    // The folder has no lock, so a usable value of the pupil's always goes first.
    s.classFolder = chosen<QString>(system, user, false, folderOf).value_or(QString());
    return s;
}

Settings load()
{
    const QString name = QStringLiteral("Kurvlek");
    const QSettings system(QSettings::NativeFormat, QSettings::SystemScope, name, name);
    QSettings user(QSettings::NativeFormat, QSettings::UserScope, name, name);
    // The pupil's file alone: without this, a key it lacks would be read from the system's.
    user.setFallbacksEnabled(false);
    return read(system, user);
}

} // namespace startsettings
