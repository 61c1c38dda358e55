#pragma once

#include <QColor>
#include <QRgb>
#include <algorithm>

/// Small colour helpers for per-pixel painting.
namespace colour {

inline int clamp8(double v)
{
    return std::clamp(static_cast<int>(v + 0.5), 0, 255);
}

/// a + (b − a) × t, channel by channel.
inline QRgb mix(QRgb a, QRgb b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return qRgb(clamp8(qRed(a) + (qRed(b) - qRed(a)) * t), clamp8(qGreen(a) + (qGreen(b) - qGreen(a)) * t),
                clamp8(qBlue(a) + (qBlue(b) - qBlue(a)) * t));
}

/// Brightness × f.
inline QRgb scale(QRgb c, double f)
{
    return qRgb(clamp8(qRed(c) * f), clamp8(qGreen(c) * f), clamp8(qBlue(c) * f));
}

/// Adds d to every channel.
inline QRgb shift(QRgb c, double d)
{
    return qRgb(clamp8(qRed(c) + d), clamp8(qGreen(c) + d), clamp8(qBlue(c) + d));
}

inline double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

} // namespace colour
