/*
 * Smooths drawings by painting them enlarged and averaging each block of pixels down to one.
 * Callers draw in final coordinates, because the painter is already scaled by the factor.
 */
#include "supersample.h"

namespace supersample {

QImage render(QSize size, int factor, const std::function<void(QPainter &)> &paint, QColor background)
{
    QImage big(size * factor, QImage::Format_ARGB32_Premultiplied);
    big.fill(background);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(factor, factor);
        paint(p);
    }
    return shrink(big, factor);
}

QImage shrink(const QImage &source, int factor)
{
    // Averaging premultiplied colours lets transparent pixels add no colour, so edges keep their
    // hue.
    const QImage big = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Whole division drops leftover pixels: a width of 10 with factor 4 gives 2.
    QImage out(big.width() / factor, big.height() / factor, QImage::Format_ARGB32_Premultiplied);
    const int n = factor * factor;
    for (int y = 0; y < out.height(); ++y) {
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < factor; ++j) {
                const auto *src = reinterpret_cast<const QRgb *>(big.constScanLine(y * factor + j)) + x * factor;
                for (int i = 0; i < factor; ++i) {
                    r += qRed(src[i]);
                    g += qGreen(src[i]);
                    b += qBlue(src[i]);
                    a += qAlpha(src[i]);
                }
            }
            // Adding half of n rounds to nearest: with n at 16, a sum of 40 gives 3, not 2.
            dst[x] = qRgba((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n, (a + n / 2) / n);
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32);
}

} // namespace supersample
