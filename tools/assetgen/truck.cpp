#include "truck.h"

#include "random.h"
#include "supersample.h"
#include "truckgeometry.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace truck {

namespace {

const QColor cabRed(196, 38, 36);
const QColor cabLight(236, 84, 64);
const QColor cabDark(122, 18, 20);
const QColor steel(62, 66, 72);
const QColor steelLight(120, 126, 134);
const QColor tyre(28, 28, 30);
const QColor yellow(242, 183, 5);

// A left-to-right gradient that makes a flat shape look round across its width.
QLinearGradient across(double x0, double x1, QColor edge, QColor middle)
{
    QLinearGradient g(x0, 0, x1, 0);
    g.setColorAt(0.0, edge);
    g.setColorAt(0.35, middle.lighter(108));
    g.setColorAt(0.6, middle);
    g.setColorAt(1.0, edge.darker(115));
    return g;
}

void tyrePair(QPainter &p, double x, double y)
{
    // two tyres side by side (twin wheels), their treads seen from above
    for (int k = 0; k < 2; ++k) {
        const QRectF r(x, y + k * 7.5, 7, 7);
        p.setPen(Qt::NoPen);
        p.setBrush(across(r.left(), r.right(), QColor(12, 12, 12), QColor(52, 52, 54)));
        p.drawRoundedRect(r, 1.6, 1.6);
        p.setPen(QPen(QColor(10, 10, 10, 170), 0.5));
        for (double t = r.top() + 1.2; t < r.bottom() - 0.5; t += 1.4)
            p.drawLine(QPointF(r.left() + 0.8, t), QPointF(r.right() - 0.8, t));
    }
}

void chassis(QPainter &p)
{
    // the deck behind the cab: frame rails and cross members over the shadowed drivetrain
    const QRectF deck(10, 34, 64, 92);
    p.setPen(Qt::NoPen);
    QLinearGradient under(10, 0, 74, 0);
    under.setColorAt(0, QColor(34, 35, 38));
    under.setColorAt(0.5, QColor(58, 60, 64));
    under.setColorAt(1, QColor(30, 31, 34));
    p.setBrush(under);
    p.drawRoundedRect(deck, 2, 2);
    // drive shaft and the two axle housings with their differentials
    p.setBrush(QColor(84, 86, 90));
    p.drawRect(QRectF(40.5, 36, 3, 70));
    for (double y : {97.5, 114.5}) {
        p.setBrush(QColor(70, 72, 76));
        p.drawRect(QRectF(16, y - 1.6, 52, 3.2));
        QRadialGradient diff(QPointF(41, y - 1), 5);
        diff.setColorAt(0, QColor(140, 144, 150));
        diff.setColorAt(1, QColor(60, 62, 66));
        p.setBrush(diff);
        p.drawEllipse(QPointF(42, y), 4.2, 3.6);
    }
    // frame rails, lit along their upper edge
    for (double x : {26.0, 52.0}) {
        p.setBrush(across(x, x + 6, QColor(40, 42, 46), QColor(104, 108, 116)));
        p.drawRect(QRectF(x, 34, 6, 92));
    }
    p.setBrush(QColor(88, 92, 98));
    for (double y = 44; y < 124; y += 11)
        p.drawRect(QRectF(14, y, 56, 1.6));

    // twin wheels of the two rear axles
    for (double y : {90.0, 107.0}) {
        tyrePair(p, 9, y);
        tyrePair(p, 68, y);
    }

    // fuel tank on the left, a tool box on the right
    p.setBrush(across(9, 17, QColor(96, 100, 106), QColor(214, 218, 222)));
    p.drawRoundedRect(QRectF(9, 38, 8, 22), 3.5, 3.5);
    p.setPen(QPen(QColor(80, 84, 90), 0.6));
    p.drawLine(QPointF(9.5, 45), QPointF(16.5, 45));
    p.drawLine(QPointF(9.5, 53), QPointF(16.5, 53));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(34, 34, 36));
    p.drawRoundedRect(QRectF(67, 39, 8, 17), 1.2, 1.2);
    p.setBrush(QColor(90, 92, 96));
    for (double y = 41; y < 55; y += 3)
        for (double x = 68.5; x < 74; x += 2.6)
            p.drawRect(QRectF(x, y, 1.2, 1.2));
    // side skirts between the tanks and the wheels, so the outline stays closed
    for (const QRectF &skirt : {QRectF(9, 60, 8, 29.5), QRectF(67, 56, 8, 33.5)}) {
        p.setBrush(across(skirt.left(), skirt.right(), QColor(26, 26, 28), QColor(64, 66, 70)));
        p.drawRoundedRect(skirt, 1, 1);
    }
    // the mudguard over the rear wheels
    p.setBrush(QColor(20, 20, 22, 200));
    p.drawRect(QRectF(9, 105.2, 8, 1.6));
    p.drawRect(QRectF(67, 105.2, 8, 1.6));

    // rear light bar with its red lamps
    p.setBrush(QColor(30, 30, 32));
    p.drawRoundedRect(QRectF(10, 123, 64, 4), 1, 1);
    p.setBrush(QColor(220, 30, 30));
    p.drawRoundedRect(QRectF(11, 123.6, 7, 2.8), 0.8, 0.8);
    p.drawRoundedRect(QRectF(66, 123.6, 7, 2.8), 0.8, 0.8);
    p.setBrush(QColor(255, 170, 40));
    p.drawRect(QRectF(18.5, 123.8, 3, 2.4));
    p.drawRect(QRectF(62.5, 123.8, 3, 2.4));
}

void headboard(QPainter &p)
{
    // the load guard that keeps the logs off the cab: a frame with bars
    const QRectF r(11, 50, 62, 4.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(26, 26, 28));
    p.drawRect(r);
    p.setBrush(QColor(92, 96, 102));
    for (double x = 13; x < 72; x += 3.4)
        p.drawRect(QRectF(x, 50.6, 1.3, 3.3));
    p.setBrush(across(11, 73, QColor(170, 120, 0), yellow));
    p.drawRect(QRectF(10, 49.4, 64, 1.3));
}

void bunk(QPainter &p, double y)
{
    // a cross beam with a stake at each end
    p.setPen(Qt::NoPen);
    QLinearGradient g(0, y, 0, y + 4);
    g.setColorAt(0, steelLight);
    g.setColorAt(0.5, steel);
    g.setColorAt(1, QColor(30, 32, 36));
    p.setBrush(g);
    p.drawRect(QRectF(11, y, 62, 4));
}

void stakes(QPainter &p, double y)
{
    p.setPen(QPen(QColor(110, 80, 0), 0.5));
    for (double x : {9.5, 69.5}) {
        QRadialGradient g(x + 1.6, y + 1.3, 4);
        g.setColorAt(0, QColor(255, 226, 110));
        g.setColorAt(1, QColor(206, 146, 0));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(x, y - 0.5, 5, 5), 1, 1);
    }
}

void logs(QPainter &p)
{
    // two layers of logs lengthwise on the bunks, of slightly different lengths and thickness
    Random rnd(4711);
    struct Log { double x, w, top, bottom; };
    std::vector<Log> lower, upper;
    double x = 12.2;
    while (x < 71) {
        const double w = std::min(rnd.range(7.0, 9.2), 72.2 - x);
        if (w < 5)
            break;
        lower.push_back({x, w, rnd.range(55.5, 59.0), rnd.range(123.0, 126.0)});
        x += w - 0.4;
    }
    for (size_t i = 0; i + 1 < lower.size(); ++i) {
        const double mid = lower[i].x + lower[i].w * 0.55;
        upper.push_back({mid, rnd.range(7.5, 9.5), rnd.range(57.0, 61.0), rnd.range(121.0, 125.5)});
    }
    auto draw = [&](const Log &l, double shade) {
        const QRectF r(l.x, l.top, l.w, l.bottom - l.top);
        p.setPen(Qt::NoPen);
        // a soft shadow on what lies beneath
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(r.translated(0.8, 0.8), l.w / 2.2, 2);
        QLinearGradient g(r.left(), 0, r.right(), 0);
        g.setColorAt(0.0, QColor(58, 38, 22).darker(static_cast<int>(100 * shade)));
        g.setColorAt(0.3, QColor(150, 112, 74).darker(static_cast<int>(100 * shade)));
        g.setColorAt(0.55, QColor(122, 88, 56).darker(static_cast<int>(100 * shade)));
        g.setColorAt(1.0, QColor(48, 30, 18).darker(static_cast<int>(100 * shade)));
        p.setBrush(g);
        p.drawRoundedRect(r, l.w / 2.2, 2);
        // bark: broken dark streaks along the log
        p.setPen(QPen(QColor(40, 26, 14, 150), 0.45));
        for (int k = 0; k < 7; ++k) {
            const double sx = l.x + rnd.range(1.2, l.w - 1.2);
            const double sy = rnd.range(l.top + 2, l.bottom - 14);
            p.drawLine(QPointF(sx, sy), QPointF(sx + rnd.range(-0.4, 0.4), sy + rnd.range(5, 13)));
        }
        // the sawn end at the back shows pale wood
        p.setPen(Qt::NoPen);
        QRadialGradient end(l.x + l.w / 2, l.bottom - 1.4, l.w / 2);
        end.setColorAt(0, QColor(238, 206, 150));
        end.setColorAt(0.7, QColor(214, 170, 110));
        end.setColorAt(1, QColor(120, 80, 40));
        p.setBrush(end);
        p.drawRoundedRect(QRectF(l.x + 0.4, l.bottom - 2.6, l.w - 0.8, 2.4), 1.2, 1.0);
    };
    for (const Log &l : lower)
        draw(l, 1.15);
    for (const Log &l : upper)
        draw(l, 1.0);

    // tie-down straps across the load
    for (double y : {76.0, 104.0}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRect(QRectF(11, y + 0.8, 62, 1.8));
        p.setBrush(QColor(255, 150, 20));
        p.drawRect(QRectF(11, y, 62, 1.8));
        p.setBrush(QColor(160, 160, 168));
        p.drawRect(QRectF(60, y - 0.6, 3.2, 3.0));
    }
}

void crane(QPainter &p)
{
    // the loader crane, folded: pillar behind the cab, boom lying back along the middle
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawRoundedRect(QRectF(38.8, 44, 8, 46), 2.5, 2.5);
    p.setBrush(across(37, 45, QColor(170, 120, 0), yellow));
    p.drawRoundedRect(QRectF(37.5, 42, 7.5, 44), 2.5, 2.5);
    p.setBrush(QColor(70, 70, 74));
    p.drawRoundedRect(QRectF(39.4, 50, 3.6, 30), 1.5, 1.5); // hydraulic ram
    p.setBrush(QColor(190, 196, 204));
    p.drawRoundedRect(QRectF(40.3, 51, 1.8, 28), 0.9, 0.9);
    // the grapple at the end of the boom
    p.setBrush(QColor(40, 40, 42));
    p.drawEllipse(QRectF(36.5, 84, 9.5, 7));
    p.setBrush(QColor(110, 110, 116));
    p.drawEllipse(QRectF(39, 85.5, 4.5, 4));
    // the slewing pillar
    QRadialGradient g(40.5, 40.5, 7);
    g.setColorAt(0, QColor(255, 232, 120));
    g.setColorAt(0.7, yellow);
    g.setColorAt(1, QColor(150, 100, 0));
    p.setBrush(g);
    p.drawEllipse(QPointF(42, 42), 6.2, 6.2);
    p.setBrush(QColor(60, 60, 64));
    p.drawEllipse(QPointF(42, 42), 2, 2);
}

void exhaust(QPainter &p)
{
    p.setPen(Qt::NoPen);
    QRadialGradient g(70.2, 36.4, 3.4);
    g.setColorAt(0, QColor(40, 40, 40));
    g.setColorAt(0.45, QColor(60, 60, 62));
    g.setColorAt(0.55, QColor(236, 238, 240));
    g.setColorAt(1, QColor(120, 124, 130));
    p.setBrush(g);
    p.drawEllipse(QPointF(70.5, 37), 3.2, 3.2);
}

void mirrors(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 32));
    // arms
    p.drawRect(QRectF(3, 10.5, 7, 1.5));
    p.drawRect(QRectF(74, 10.5, 7, 1.5));
    // housings, with the glass catching the sky on their rear face
    for (double x : {0.0, 79.0}) {
        QLinearGradient g(x, 0, x + 5, 0);
        g.setColorAt(0, QColor(16, 16, 18));
        g.setColorAt(0.5, QColor(70, 72, 78));
        g.setColorAt(1, QColor(16, 16, 18));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(x, 5, 5, 14), 1.6, 1.6);
        p.setBrush(QColor(150, 190, 220));
        p.drawRoundedRect(QRectF(x + 1, 16.5, 3, 1.8), 0.6, 0.6);
    }
}

void cab(QPainter &p)
{
    // front bumper, with indicators at its corners
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(36, 36, 38));
    p.drawRoundedRect(QRectF(10, 0.6, 64, 5), 2, 2);
    p.setBrush(QColor(255, 160, 30));
    p.drawRoundedRect(QRectF(11, 1.2, 4, 2.2), 0.8, 0.8);
    p.drawRoundedRect(QRectF(69, 1.2, 4, 2.2), 0.8, 0.8);
    p.setBrush(QColor(240, 244, 250));
    p.drawRoundedRect(QRectF(16, 1.3, 8, 2.0), 0.8, 0.8);
    p.drawRoundedRect(QRectF(60, 1.3, 8, 2.0), 0.8, 0.8);

    // the cab body: rounded box, lit from the upper left
    const QRectF body(9, 3, 66, 32);
    p.setBrush(across(body.left(), body.right(), cabDark, cabRed));
    p.drawRoundedRect(body, 6, 6);

    // windscreen sloping forward, with its reflection and the wipers
    QPainterPath glass;
    glass.moveTo(13, 5.0);
    glass.lineTo(71, 5.0);
    glass.quadTo(73, 5.2, 72.5, 8);
    glass.lineTo(71.5, 12.5);
    glass.lineTo(12.5, 12.5);
    glass.lineTo(11.5, 8);
    glass.quadTo(11, 5.2, 13, 5.0);
    QLinearGradient gg(0, 5, 0, 12.5);
    gg.setColorAt(0, QColor(40, 58, 76));
    gg.setColorAt(1, QColor(18, 26, 36));
    p.setBrush(gg);
    p.drawPath(glass);
    p.save();
    p.setClipPath(glass);
    p.setBrush(QColor(190, 220, 245, 110));
    QPainterPath shine;
    shine.moveTo(18, 12.5);
    shine.lineTo(30, 5);
    shine.lineTo(37, 5);
    shine.lineTo(25, 12.5);
    p.drawPath(shine);
    p.setBrush(QColor(190, 220, 245, 60));
    shine.translate(14, 0);
    p.drawPath(shine);
    p.restore();
    p.setPen(QPen(QColor(12, 12, 14), 0.7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 5.6), QPointF(34, 6.8));
    p.drawLine(QPointF(48, 5.6), QPointF(62, 6.8));
    p.setPen(Qt::NoPen);

    // sun visor and roof, lighter towards the light
    p.setBrush(cabDark);
    p.drawRoundedRect(QRectF(11.5, 12, 61, 2.4), 1, 1);
    QLinearGradient roof(12, 14, 72, 34);
    roof.setColorAt(0, cabLight);
    roof.setColorAt(0.6, cabRed);
    roof.setColorAt(1, cabRed.darker(120));
    p.setBrush(roof);
    p.drawRoundedRect(QRectF(12, 14.2, 60, 18.5), 4, 4);
    // roof hatch and the light bar with two amber beacons
    p.setBrush(QColor(60, 20, 20));
    p.drawRoundedRect(QRectF(35, 19, 14, 9), 1.5, 1.5);
    p.setBrush(QColor(150, 40, 36));
    p.drawRoundedRect(QRectF(36, 20, 12, 7), 1.2, 1.2);
    p.setBrush(QColor(40, 40, 42));
    p.drawRoundedRect(QRectF(16, 15.2, 52, 2.4), 1, 1);
    for (double x : {17.0, 63.0}) {
        QRadialGradient b(x + 2, 16.4, 2.6);
        b.setColorAt(0, QColor(255, 236, 150));
        b.setColorAt(0.6, QColor(255, 150, 0));
        b.setColorAt(1, QColor(190, 90, 0));
        p.setBrush(b);
        p.drawEllipse(QPointF(x + 2, 16.4), 2.4, 2.4);
    }
    for (double x : {28.0, 35.0, 49.0, 56.0}) {
        p.setBrush(QColor(250, 250, 240));
        p.drawRoundedRect(QRectF(x - 1.4, 15.6, 2.8, 1.6), 0.5, 0.5);
    }
    // rear edge of the cab, and its side doors' handles and steps
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRect(QRectF(11, 32.4, 62, 1.8));
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRect(QRectF(10, 8, 1.1, 24));
    p.setBrush(QColor(30, 30, 32));
    p.drawRect(QRectF(9.2, 26, 1.2, 4));
    p.drawRect(QRectF(73.6, 26, 1.2, 4));
}

} // namespace

void paint(QPainter &p, bool loaded)
{
    chassis(p);
    headboard(p);
    for (double y : {64.0, 86.0, 116.0})
        bunk(p, y);
    if (loaded)
        logs(p);
    for (double y : {64.0, 86.0, 116.0})
        stakes(p, y);
    crane(p);
    exhaust(p);
    cab(p);
    mirrors(p);
}

QImage picture(int heading, bool loaded)
{
    const QSize size = truckgeometry::pictureSize(heading);
    auto draw = [&](bool withLogs) {
        return supersample::render(size, 4, [&](QPainter &p) {
            p.translate(size.width() / 2.0, size.height() / 2.0);
            p.rotate(90 - heading); // nose up is heading 90
            p.translate(-truckgeometry::width / 2.0, -truckgeometry::length / 2.0);
            paint(p, withLogs);
        });
    };
    const QImage empty = draw(false);
    if (!loaded)
        return empty;
    // the logs lie on the deck, yet the outline must stay the empty truck's to the pixel
    QImage full = draw(true);
    for (int y = 0; y < full.height(); ++y) {
        auto *dst = reinterpret_cast<QRgb *>(full.scanLine(y));
        const auto *src = reinterpret_cast<const QRgb *>(empty.constScanLine(y));
        for (int x = 0; x < full.width(); ++x)
            dst[x] = qRgba(qRed(dst[x]), qGreen(dst[x]), qBlue(dst[x]), qAlpha(src[x]));
    }
    return full;
}

} // namespace truck
