#pragma once

#include <QFont>
#include <QStringList>

class LineListBox;
class QComboBox;

/// The program's text: one family for every window, chosen so that each caption fits the size
/// its control was designed with.
namespace uifont {

/// The families asked for, best first: Open Sans (Debian package fonts-open-sans), then DejaVu
/// Sans (fonts-dejavu-core), then whatever the desktop gives.
QStringList families();

/// The application's font: the first family that is installed, at the size of ordinary captions.
QFont base();

/// Makes `base()` the font of every widget created from now on. Call before the windows exist.
void apply();

/// A control's "font height" is the height of one line of its text, in pixels (ascent plus
/// descent, with the font's own spacing above the letters): the largest size of `from`'s family
/// whose lines are at most `height` pixels high.
QFont ofHeight(const QFont &from, int height, bool bold = false);

/// The width a closed combo box gives the text of its current item (left of its arrow).
int textWidth(const QComboBox *combo);

/// Makes the combo box's text smaller where needed, so that every item fits `textWidth`. Only a
/// wide fallback family needs it.
void fitItems(QComboBox *combo);

/// The instruction list: text of `textPixels` (the em size) on rows `rowPixels` high.
void setListRows(LineListBox *list, int textPixels, int rowPixels);

} // namespace uifont
