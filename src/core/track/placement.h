#pragma once

#include <QPoint>
#include <QSize>

/// Where the track picture lies in the track area: its top-left corner in the area's
/// coordinates (0 or negative where the picture is larger than the area, centred where smaller).
namespace placement {

/// The follow rule: keeps the truck at x,y in view, never showing empty space beyond the
/// picture's edges.
QPoint follow(QSize area, QSize picture, QPoint truck);

/// One mouse move of a drag: the grabbed picture point `grabbed` is now under the pointer at
/// picture point `pointer` of the current placement `current`.
QPoint drag(QSize area, QSize picture, QPoint current, QPoint grabbed, QPoint pointer);

/// The hand cursor shows when the picture is larger than the area in either direction.
inline bool canDrag(QSize area, QSize picture)
{
    return picture.width() > area.width() || picture.height() > area.height();
}

} // namespace placement
