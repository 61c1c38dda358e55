#pragma once

class QCoreApplication;

/// Swedish for everything Qt draws itself: the standard buttons of message boxes, the file
/// dialogs, the context menus of the text fields, numbers and dates. Installs Debian's Swedish
/// catalogues of Qt where they are installed and, consulted before them, the program's own
/// catalogue, built into the program, which carries the texts Debian's lack. The translators
/// belong to `app`.
void installSwedish(QCoreApplication &app);
