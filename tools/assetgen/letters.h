#pragma once

#include <QPainterPath>
#include <QString>

/// Capital letters drawn as strokes, for words painted on the ground. No font is involved, so
/// the pictures come out the same on every machine.
namespace letters {

/// The word as a stroke path, letters 24 high and centred on the origin. Knows A, L, M, R, S,
/// T and Å; other characters leave a gap.
QPainterPath word(const QString &text);

} // namespace letters
