#pragma once

#include <QString>

/// The file name a new track is offered to be saved under: its name as it is, with the track
/// file's suffix ("Skolgården" → "Skolgården.kvbana").
namespace trackfilename {

/// `trackName` made a file name: the characters no file name may hold on a shared disk
/// ("/", "\\", ":", "*", "?", "\"", "<", ">", "|" and control characters) become "-", spaces
/// around are dropped, and a leading dot goes, so the file is never hidden. "bana.kvbana" for a
/// name that leaves nothing.
QString proposed(const QString &trackName);

} // namespace trackfilename
