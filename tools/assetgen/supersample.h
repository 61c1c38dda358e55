#pragma once

#include <QImage>
#include <QPainter>
#include <functional>

/// Draws at `factor` times the size and averages down: smooth edges that come out the same on
/// every machine, unlike the platform's own scaler.
namespace supersample {

/// `paint` draws in final-pixel coordinates; the painter is already scaled.
QImage render(QSize size, int factor, const std::function<void(QPainter &)> &paint,
              QColor background = Qt::transparent);

/// Averages each factor × factor block of a premultiplied picture; the result is ARGB32.
QImage shrink(const QImage &big, int factor);

} // namespace supersample
