#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

/// File names as the system holds them: bytes, most often UTF-8, but a file copied from an old
/// share may carry a Latin-1 name ("\xC5sa.kvl") that is no UTF-8 at all. Qt turns such bytes
/// into U+FFFD and cannot open the file again, and leaves it out of a folder's list. Here every
/// byte that is not part of a UTF-8 character is kept in the text as a lone low surrogate
/// (U+DC80 to U+DCFF), which no UTF-8 text can hold, so that the name goes back to the very same
/// bytes. Where a name is shown, those bytes are written as "\xC5".
namespace nativename {

/// The bytes as text; every byte outside a valid UTF-8 character kept as U+DC00 + byte.
QString decode(QByteArrayView bytes);
/// The bytes a text from decode came from; other text as UTF-8.
QByteArray encode(QStringView text);
/// The text to show a person: every kept byte as "\xC5", the rest unchanged.
QString shown(QStringView text);

/// The names in a folder, "." and ".." left out, in the order the system gives them; nothing
/// when the folder cannot be read.
std::optional<QStringList> entries(const QString &folder);
/// Whether `path` names a folder (following a symbolic link).
bool isFolder(const QString &path);
/// The paths of everything but folders in `folder` whose name ends in `suffix` (".kvl"), the
/// suffix in any case, by name whatever its case; system entries too (a named pipe, a broken
/// link), for the reader to refuse with its reason. Nothing when the folder cannot be read.
std::optional<QStringList> filesIn(const QString &folder, const QString &suffix);

} // namespace nativename
