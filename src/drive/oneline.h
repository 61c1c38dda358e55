#pragma once

#include <QString>

/// kurvlek-drive tells every failure in exactly one line, whatever a path or argument holds.
namespace oneline {

/// `text` with its control characters written out: a line break as the two characters "\n",
/// CR as "\r", a tab as "\t", other control characters as "\xHH" and the Unicode line and
/// paragraph separators as "\u2028" and "\u2029". Everything else, backslashes too, stays.
QString escaped(const QString &text);

} // namespace oneline
