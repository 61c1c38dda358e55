/*
 * Draws one frame of the barrier from above, working at four times the final size. frame() turns
 * its index into the arm's angle, 0 for flat and π/2 for upright, and passes it to three painters
 * that share the same pivot. The order matters: the shadow goes down first, then the arm, then the
 * post, which covers the arm's left end. The shadow takes a detour through its own image so that
 * it can be faded without touching anything else.
 */
#include "gates.h"

#include "supersample.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace gates {

namespace {

const QPointF pivot(11, 16.5);
constexpr double armLength = 192;
constexpr double armWidth = 7;
constexpr double stripe = 16;
// the sun throws a point at height h by (h × 0.5, h × 0.05): long shadows to the right
constexpr double shadowX = 0.4;
constexpr double shadowY = 0.05;
constexpr double pivotHeight = 8;

void shadow(QPainter &p, double angle)
{
    // From above, the arm's tip lies armLength × c along x, and its height above the pivot is
    // armLength × s.
    const double c = std::cos(angle), s = std::sin(angle);
    const QPointF base = pivot + QPointF(shadowX * pivotHeight, shadowY * pivotHeight);
    // Flat, the tip's shadow is only 3.2 right of the arm's end. At 36° it falls at 11 + 155 + 48
    // ≈ 215, beyond the width of 209.
    const QPointF tip = pivot + QPointF(armLength * c + shadowX * (armLength * s + pivotHeight),
                                        shadowY * (armLength * s + pivotHeight));
    // The strokes go from 11.8 wide down to 7. Being translucent they add up, so the middle is
    // darkest and the rim soft.
    for (int k = 3; k >= 0; --k) {
        p.setPen(QPen(QColor(0, 0, 0, 28), armWidth + k * 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(base, tip);
    }
    // the post's own shadow
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(pivot + QPointF(3.5, 3.5), 9, 9);
}

void arm(QPainter &p, double angle)
{
    const double c = std::cos(angle);
    const double visible = armLength * c;
    // The upright arm is skipped; its step below would be almost 0 and the loop would hardly
    // advance.
    if (visible > 1) {
        const QRectF body(pivot.x(), pivot.y() - armWidth / 2, visible, armWidth);
        // stripes shorten with the arm as it rises
        p.save();
        QPainterPath clip;
        clip.addRoundedRect(body, armWidth / 2, armWidth / 2);
        p.setClipPath(clip);
        // Step and length shrink by the same factor, so there are 192 / 16 = 12 stripes at any
        // angle.
        const double step = stripe * c;
        int k = 0;
        for (double x = body.left(); x < body.right(); x += step, ++k) {
            const QColor col = k % 2 ? QColor(250, 250, 246) : QColor(214, 30, 34);
            QLinearGradient g(0, body.top(), 0, body.bottom());
            g.setColorAt(0, col.lighter(120));
            g.setColorAt(0.45, col);
            g.setColorAt(1, col.darker(150));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            // The extra 0.3 closes the seam to the next stripe, which then paints over it.
            p.drawRect(QRectF(x, body.top(), step + 0.3, body.height()));
        }
        p.restore();
        p.setPen(QPen(QColor(90, 20, 20, 160), 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(body, armWidth / 2, armWidth / 2);
        // a reflector at the tip
        if (visible > 20) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 200, 40));
            p.drawEllipse(QPointF(body.right() - 5 * c - 1, pivot.y()), 1.6 * std::max(c, 0.3), 1.6);
        }
    }
}

void post(QPainter &p, double angle)
{
    QRadialGradient g(pivot - QPointF(3, 3), 11);
    g.setColorAt(0, QColor(250, 250, 250));
    g.setColorAt(0.6, QColor(176, 180, 186));
    g.setColorAt(1, QColor(96, 100, 108));
    p.setPen(QPen(QColor(60, 62, 66), 0.8));
    p.setBrush(g);
    p.drawEllipse(pivot, 8.5, 8.5);
    // the hub the arm turns on
    p.setBrush(QColor(200, 36, 36));
    p.drawEllipse(pivot, 4.4, 4.4);
    if (std::cos(angle) < 0.05) {
        // open: the arm points at the sky, its striped end seen from above
        p.setBrush(QColor(250, 250, 246));
        p.drawRoundedRect(QRectF(pivot.x() - 3.5, pivot.y() - 3.5, 7, 7), 3, 3);
        p.setBrush(QColor(214, 30, 34));
        p.drawEllipse(pivot, 2, 2);
    }
}

} // namespace

QImage frame(int index)
{
    const double angle = index * (M_PI / 2) / (frames - 1);
    return supersample::render(QSize(width, height), 4, [angle](QPainter &p) {
        // the shadow of a half-raised arm reaches past the picture: let it fade out before the edge
        QImage shade(QSize(width, height) * 4, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels until it is filled.
        shade.fill(Qt::transparent);
        {
            QPainter s(&shade);
            s.setRenderHint(QPainter::Antialiasing);
            s.scale(4, 4);
            shadow(s, angle);
            // Keeps the shadow only as far as the gradient is opaque: fully up to x = 169, then
            // falling to nothing at 209.
            s.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            QLinearGradient fade(width - 40, 0, width, 0);
            fade.setColorAt(0, Qt::black);
            fade.setColorAt(1, Qt::transparent);
            s.fillRect(QRectF(0, 0, width, height), fade);
        }
        p.save();
        // The shade is already in enlarged pixels, so the painter's own scale must not apply
        // again. restore() brings it back for the arm and the post.
        p.resetTransform();
        p.drawImage(0, 0, shade);
        p.restore();
        arm(p, angle);
        post(p, angle);
    });
}

} // namespace gates
