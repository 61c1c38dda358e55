#pragma once

#include <QPoint>
#include <QRect>
#include <QStringList>

class QPainter;

/// The ruler on the track picture: a line from the truck's centre to the pointer and, beside
/// the pointer, the instruction lines that would drive there.
namespace rulerpainter {

/// Where the label of `lines` goes for the pointer at `to`: beside the pointer, clear of it, and
/// whole inside `area` (the part of the track picture on view) unless it is larger, all in
/// picture coordinates.
QRect labelRect(QPoint to, const QStringList &lines, const QRect &area);

/// Draws it with the painter in picture coordinates; no lines: the pointer is on the truck.
void paint(QPainter &painter, QPoint from, QPoint to, const QStringList &lines, const QRect &area);

} // namespace rulerpainter
