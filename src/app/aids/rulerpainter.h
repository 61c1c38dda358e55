#pragma once

#include <QPoint>
#include <QStringList>

class QPainter;

/// The ruler on the track picture: a line from the truck's centre to the pointer and, beside
/// the pointer, the instruction lines that would drive there.
namespace rulerpainter {

/// Draws it with the painter in picture coordinates; no lines: the pointer is on the truck.
void paint(QPainter &painter, QPoint from, QPoint to, const QStringList &lines);

} // namespace rulerpainter
