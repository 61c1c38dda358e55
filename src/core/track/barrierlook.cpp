#include "core/track/barrierlook.h"

#include <QTransform>

namespace barrierlook {

QPoint drawnCorner(QPoint corner, QSize drawn, bool turned)
{
    if (!turned)
        return corner;
    // The unturned frame is `drawn` transposed; the middle stays where it is.
    const int w = drawn.height(), h = drawn.width();
    return corner + QPoint((w - h) / 2, (h - w) / 2);
}

QRect drawnRect(const TrackBarrier &barrier, QSize frame)
{
    const QSize drawn = barrier.turned ? frame.transposed() : frame;
    return QRect(drawnCorner(barrier.corner, drawn, barrier.turned), drawn);
}

QImage drawnFrame(const QImage &frame, bool turned)
{
    if (!turned || frame.isNull())
        return frame;
    return frame.transformed(QTransform().rotate(90));
}

} // namespace barrierlook
