// Whether hints are offered: the administrator's default and lock, and the pupil's own value.
#include "core/settings/startsettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks how startsettings::read combines two INI files into the offer of hints and its lock. Each
// case writes both texts to a fresh folder, opens them as QSettings and compares the two flags.
// The pupil's value beats the administrator's unless locked, and a missing or unreadable value
// falls back, in the end to hints being offered.
TEST(HintSettings, TheAdministratorMayTurnTheOfferOffOrLockIt)
{
    const struct
    {
        const char *what;
        QByteArray system, user;
        bool hints, locked;
    } cases[] = {
        {"nothing set: offered", {}, {}, true, false},
        {"the administrator's default", "[Standard]\nledtrådar=false\n", {}, false, false},
        {"the pupil's own where not locked", "[Standard]\nledtrådar=false\n",
         "[Standard]\nledtrådar=true\n", true, false},
        {"locked: the pupil's own is ignored",
         "[Standard]\nledtrådar=false\n\n[Lås]\nledtrådar=true\n", "[Standard]\nledtrådar=true\n",
         false, true},
        {"a lock without a value keeps the default", "[Lås]\nledtrådar=ja\n",
         "[Standard]\nledtrådar=nej\n", true, true},
        {"a value that cannot be read", "[Standard]\nledtrådar=kanske\n",
         "[Standard]\nledtrådar=\n", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        // Returns a path, so it can use EXPECT but not ASSERT. Closing flushes the text before
        // QSettings reads the file.
        const auto settingsOf = [&](const char *name, const QByteArray &text) {
            const QString path = dir.filePath(QString::fromUtf8(name));
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
            file.close();
            return path;
        };
        const QSettings system(settingsOf("system.conf", c.system), QSettings::IniFormat);
        const QSettings user(settingsOf("user.conf", c.user), QSettings::IniFormat);
        const startsettings::Settings s = startsettings::read(system, user);
        EXPECT_EQ(s.hints, c.hints);
        EXPECT_EQ(s.hintsLocked, c.locked);
    }
}

} // namespace
