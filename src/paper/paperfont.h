#pragma once

#include <QFont>

/// The font of the printed page: a face that embeds into a PDF with every Swedish letter, and
/// after it a monochrome font of outlines for the symbols and emoji it lacks, so that a name
/// like "Elev 😀" is printed as text, never as a box. Colour emoji fonts do not embed.
namespace paperfont {

/// The families, first to last tried for a character.
QStringList families();
/// The page's font at `size` points (the page's painter works in points).
QFont font(double size, bool bold = false);

} // namespace paperfont
