#pragma once

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Where the window's settings are read in the tests: never the files of the machine or of the
// user who runs them.

/// The folders every window test reads its settings from: empty folders of the test program's
/// own, so nothing is read from the machine, and what the window keeps (the last track files
/// opened) goes nowhere else, even for a user who could create any folder. Fresh ones at each
/// call: the main of the window tests calls it as each test starts, so that what one test kept
/// never reaches the next when they run in one process.
inline void settingsNowhere()
{
    static std::unique_ptr<QTemporaryDir> nowhere;
    nowhere = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                       nowhere->filePath(QStringLiteral("system")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       nowhere->filePath(QStringLiteral("user")));
}

/// An administrator's and a pupil's settings files of a test's own, while it lives. Each lives in
/// a fresh folder, so no settings file read before is taken for it.
struct SettingsFolders
{
    QTemporaryDir dir;

    SettingsFolders()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                           dir.filePath(QStringLiteral("system")));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           dir.filePath(QStringLiteral("user")));
    }
    ~SettingsFolders() { settingsNowhere(); }

    void system(const QByteArray &text) { write(QStringLiteral("system"), text); }
    void user(const QByteArray &text) { write(QStringLiteral("user"), text); }

private:
    void write(const QString &scope, const QByteArray &text)
    {
        const QString folder = dir.filePath(scope + QStringLiteral("/Kurvlek"));
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile f(folder + QStringLiteral("/Kurvlek.conf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};
