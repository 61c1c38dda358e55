#pragma once

#include <QPointF>
#include <QTransform>

/// The frame of a thing standing at `centre`, turned by `angle` degrees (clockwise on screen).
inline QTransform placed(QPointF centre, double angle)
{
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(angle);
    return t;
}
