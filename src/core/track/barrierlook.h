#pragma once

#include "core/track/trackfile.h"

#include <QImage>
#include <QRect>
#include <QSize>

/// How a barrier is drawn: its frame at its corner, or turned for a road that runs up and down.
/// A turned barrier is its frame given a quarter turn clockwise about the frame's middle: the
/// post, at the frame's left, comes to the top and the arm reaches down. The window, the track
/// editor and the printed page all draw it so; where it blocks is its ground in the mask.
namespace barrierlook {

/// Where the picture of a barrier whose frames are `frame` large (unturned) is drawn: the
/// rectangle at its corner, or, turned, the rectangle with width and height swapped about the
/// same middle.
QRect drawnRect(const TrackBarrier &barrier, QSize frame);

/// The corner of the drawn picture for a barrier at `corner` whose picture, as drawn, is
/// `drawn` large: the corner itself unless it is turned.
QPoint drawnCorner(QPoint corner, QSize drawn, bool turned);

/// The frame as drawn: turned a quarter clockwise when `turned`.
QImage drawnFrame(const QImage &frame, bool turned);

} // namespace barrierlook
