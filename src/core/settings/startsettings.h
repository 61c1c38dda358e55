#pragma once

#include <QString>

class QSettings;

/// What the program starts with: the speed, whether game mode is on and may be switched, and the
/// folder the file dialogs and the class overview open in. A school's administrator sets them
/// for every user in the system-wide settings file, a pupil for themself in their own; the
/// pupil's own apply wherever the administrator has not locked the setting.
///
/// Both files are Qt's native settings for the organisation and program "Kurvlek": on Linux
/// /etc/xdg/Kurvlek/Kurvlek.conf (the first folder of XDG_CONFIG_DIRS) and
/// ~/.config/Kurvlek/Kurvlek.conf (XDG_CONFIG_HOME), in the form
///
///     [Standard]
///     hastighet=2              ; the speed, 1 "Snabb" to 5 "Långsam"
///     spelläge=false           ; game mode on at the start (true) or off (false)
///     klassmapp=/srv/klass     ; an absolute path to a folder that exists
///     ledtrådar=true           ; a track's hints are offered after failed runs (true) or never
///
///     [Lås]
///     spelläge=true            ; the pupil cannot switch game mode; their own value is ignored
///     hastighet=true           ; the pupil cannot change the speed; their own value is ignored
///     ledtrådar=true           ; the pupil's own value of ledtrådar is ignored
///
/// A value that cannot be read (a speed of 7, "kanske", a relative or missing folder) is ignored:
/// the administrator's value, or the program's own default, takes its place. The program only
/// reads the files; it never writes them.
namespace startsettings {

struct Settings
{
    int speed = 1; ///< the speed slider's position, 1 to 5
    bool speedLocked = false;
    bool gameMode = true; ///< game mode at the start
    bool gameModeLocked = false;
    QString classFolder; ///< where the file dialogs open; empty: the home folder
    bool hints = true; ///< a track's hints are offered after failed runs
    bool hintsLocked = false;
};

/// The settings as the administrator's (`system`) and the pupil's (`user`) files give them.
Settings read(const QSettings &system, const QSettings &user);

/// The settings from the two files of the desktop (QSettings::SystemScope and UserScope).
Settings load();

} // namespace startsettings
