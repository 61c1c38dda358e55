/*
 * Makes the small pictures in two ways. The explosion, the plus and the run button are painted
 * directly with QPainter calls. The application, track file and course file icons are instead
 * described as data, an Icon holding a list of Parts on a 16 × 16 grid, and that one description
 * is either painted by render() or written as text by svg(). Both must treat a Part alike, so a
 * new kind or field has to be handled in each of them, or the bitmap and the SVG will differ.
 */
#include "icons.h"

#include "random.h"
#include "supersample.h"
#include "truck.h"
#include "truckgeometry.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace icons {

namespace {

// Walks once around c with 2 × points corners, the even ones far out and the odd ones close in.
// For 11 points the corners are π/11 ≈ 0.29 radians apart, while the jitter can bring two
// neighbours at most 0.16 closer, so the outline never doubles back.
QPainterPath burst(QPointF c, double outer, double inner, int points, Random &rnd)
{
    QPainterPath path;
    const double turn = rnd.range(0, M_PI);
    for (int k = 0; k < 2 * points; ++k) {
        const double a = turn + k * M_PI / points + rnd.range(-0.08, 0.08);
        const double r = (k % 2 ? inner : outer) * rnd.range(0.8, 1.08);
        const QPointF q = c + QPointF(std::cos(a) * r, std::sin(a) * r);
        // The first corner has to start the path; with lineTo the outline would begin at the
        // origin.
        k ? path.lineTo(q) : path.moveTo(q);
    }
    path.closeSubpath();
    return path;
}

// The truck in its 84 × 128 frame, scaled to `length` pixels long and turned by `angle`.
void placedTruck(QPainter &p, QPointF centre, double length, double angle)
{
    // The transforms act on the truck in reverse order: its middle is moved to the origin, then it
    // is scaled, turned, and carried to `centre`. Turning before the middle is at the origin would
    // swing the truck away from its place.
    p.save();
    p.translate(centre);
    p.rotate(angle);
    // Only the length sets the scale, and the width follows in proportion. For the run button this
    // is 30 / 128, about 0.23.
    const double k = length / truckgeometry::length;
    p.scale(k, k);
    p.translate(-truckgeometry::width / 2.0, -truckgeometry::length / 2.0);
    truck::paint(p, true);
    p.restore();
}

} // namespace

QImage explosion()
{
    return supersample::render(QSize(64, 64), 4, [](QPainter &p) {
        // The fixed seed makes the picture the same on each run. Everything below draws from this
        // one sequence, so adding, removing or moving a draw changes all that is painted after it.
        Random rnd(1234);
        const QPointF c(32, 32);
        p.setPen(Qt::NoPen);
        // smoke puffs behind the fire
        for (int k = 0; k < 9; ++k) {
            // Nine puffs 40° apart, each moved by up to 0.2 radians (about 11°) so that the ring
            // looks uneven.
            const double a = k * 2 * M_PI / 9 + rnd.range(-0.2, 0.2);
            const QPointF q = c + QPointF(std::cos(a), std::sin(a)) * rnd.range(17, 22);
            const double r = rnd.range(7, 10);
            // The gradient's centre is moved up and left, so each puff is light on that side and
            // dark on the other.
            QRadialGradient g(q - QPointF(2, 2), r);
            g.setColorAt(0, QColor(150, 146, 140, 230));
            g.setColorAt(1, QColor(70, 66, 62, 200));
            p.setBrush(g);
            p.drawEllipse(q, r, r);
        }
        const struct
        {
            // The radii of the burst's tips and notches, then the colours at its middle and its
            // rim.
            double outer, inner;
            QColor a, b;
        } rings[] = {
            {31, 18, QColor(200, 30, 10), QColor(150, 10, 0)},
            {25, 14, QColor(255, 110, 10), QColor(230, 60, 0)},
            {18, 10, QColor(255, 200, 40), QColor(255, 140, 0)},
            {10, 6, QColor(255, 255, 220), QColor(255, 230, 90)},
        };
        // The rings run from large to small, so each hotter burst lies on top of the last. They
        // share rnd and therefore get different outlines; restarting it for each ring would repeat
        // one shape at four sizes.
        for (const auto &ring : rings) {
            QRadialGradient g(c, ring.outer);
            g.setColorAt(0, ring.a);
            g.setColorAt(1, ring.b);
            p.setBrush(g);
            p.drawPath(burst(c, ring.outer, ring.inner, 11, rnd));
        }
        // sparks
        p.setBrush(QColor(255, 240, 160));
        for (int k = 0; k < 10; ++k) {
            const double a = rnd.range(0, 2 * M_PI);
            // At 20 to 29 from the middle the sparks lie over the outer part of the fire, clear of
            // the two inner bursts.
            p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * rnd.range(20, 29), 1.1, 1.1);
        }
    });
}

QImage plus()
{
    return supersample::render(QSize(32, 32), 4, [](QPainter &p) {
        QPainterPath cross;
        cross.addRoundedRect(QRectF(12, 3, 8, 26), 2, 2);
        cross.addRoundedRect(QRectF(3, 12, 26, 8), 2, 2);
        // The bars overlap in the middle square from 12 to 20. With the default odd-even rule that
        // square would count as outside and become a hole.
        cross.setFillRule(Qt::WindingFill);
        // Merges the two bars into a single outline; otherwise the pen would also draw the bars'
        // edges across the middle.
        const QPainterPath shape = cross.simplified();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawPath(shape.translated(1, 1.2));
        // The gradient spans the upright bar's whole height, 3 to 29, so the level bar gets just
        // the middle greens and the two read as one body.
        QLinearGradient g(0, 3, 0, 29);
        g.setColorAt(0, QColor(120, 220, 90));
        g.setColorAt(0.5, QColor(40, 170, 40));
        g.setColorAt(1, QColor(16, 110, 24));
        p.setPen(QPen(QColor(10, 80, 16), 0.9));
        p.setBrush(g);
        p.drawPath(shape);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 90));
        // Pale gloss on the upper and left arms, painted last so that it lies over the gradient.
        p.drawRoundedRect(QRectF(13, 4, 3, 10), 1.5, 1.5);
        p.drawRoundedRect(QRectF(4, 13, 10, 2.5), 1.2, 1.2);
    });
}

QImage run()
{
    return supersample::render(QSize(32, 32), 8,
                               [](QPainter &p) { placedTruck(p, QPointF(16, 16), 30, 45); });
}

namespace {

/// One part of an icon drawn on a 16 × 16 grid, in units of that grid.
struct Part
{
    // A Rect uses box and radius, a Circle uses only box, and a Path uses only outline and leaves
    // box and radius unread.
    enum class Kind
    {
        Rect,
        Circle,
        Path
    };
    // The icons below fill these fields by position, so their order must not change and a new
    // field belongs at the end, with a default.
    Kind kind;
    // For a Circle this must be a square: the painter fits an ellipse into it, but the SVG takes
    // half its width as the radius.
    QRectF box;
    double radius; // of the corners of a rectangle
    // A fully transparent colour means no fill, in both outputs.
    QColor fill;
    QColor stroke = Qt::transparent;
    // At 0 there is no outline at all, whatever `stroke` holds.
    double strokeWidth = 0;
    bool clipped = false; // cut to the icon's clip shape
    /// A path's outline in SVG's path notation, absolute commands M, L, H, V, C and Z only.
    QString outline = {};
};

/// An icon: its parts bottom to top, and the rounded rectangle that clipped parts are cut to.
struct Icon
{
    // Appears only in the SVG; the painted icon does not use it.
    QString title;
    QRectF clip;
    double clipRadius = 0;
    // The order in the list is the paint order, in the bitmap and in the SVG alike.
    QList<Part> parts;
};

// The clip follows from the tile's border. That is 1 wide and centred on a rectangle from 0.5 to
// 15.5, so its inner edge runs from 1 to 15, with a corner radius of 3 − 0.5 = 2.5. The road is
// given the full width of 16 and relies on this clip to end at the border.
Icon applicationIcon()
{
    using K = Part::Kind;
    const QColor logFill(168, 103, 46);
    const QColor logEdge(91, 52, 19);
    const QColor logEnd(232, 196, 138);
    const QColor tyre(29, 29, 29);
    // Each hub sits in the middle of its wheel and must move with it: the wheel at x = 2, 3 wide,
    // has its middle at 3.5, as has the hub at 3.1, 0.8 wide.
    const QColor hub(154, 154, 154);
    // the tile: grass with a dark border, and the road along its foot, cut to the tile's inside
    return {
        QStringLiteral("Kurvlek"),
        QRectF(1, 1, 14, 14),
        2.5,
        {
            {K::Rect, QRectF(0.5, 0.5, 15, 15), 3, QColor(143, 207, 92), QColor(47, 107, 42), 1},
            {K::Rect, QRectF(0, 13, 16, 3), 0, QColor(90, 93, 98), {}, 0, true},
            {K::Rect, QRectF(0, 14.25, 16, 0.5), 0, QColor(235, 235, 228), {}, 0, true},
            // two rows of logs on the bed, their cut ends at the back
            {K::Rect, QRectF(1.5, 5, 8.5, 2.5), 1.25, logFill, logEdge, 0.5},
            {K::Rect, QRectF(1.5, 7.5, 8.5, 2.5), 1.25, logFill, logEdge, 0.5},
            {K::Circle, QRectF(1.9, 5.4, 1.7, 1.7), 0, logEnd, logEdge, 0.3},
            {K::Circle, QRectF(1.9, 7.9, 1.7, 1.7), 0, logEnd, logEdge, 0.3},
            // the stake between load and cab, the red cab with its window
            {K::Rect, QRectF(10.25, 4, 0.75, 6), 0, QColor(51, 51, 51)},
            {K::Rect, QRectF(11.25, 4.25, 3.5, 5.75), 0.75, QColor(216, 51, 43),
             QColor(110, 20, 16), 0.5},
            {K::Rect, QRectF(12.75, 5.25, 1.5, 1.75), 0.25, QColor(207, 238, 252)},
            // the frame and three wheels standing on the road
            {K::Rect, QRectF(1, 10, 14, 1), 0, QColor(43, 43, 43)},
            {K::Circle, QRectF(2, 10, 3, 3), 0, tyre},
            {K::Circle, QRectF(5.5, 10, 3, 3), 0, tyre},
            {K::Circle, QRectF(11, 10, 3, 3), 0, tyre},
            {K::Circle, QRectF(3.1, 11.1, 0.8, 0.8), 0, hub},
            {K::Circle, QRectF(6.6, 11.1, 0.8, 0.8), 0, hub},
            {K::Circle, QRectF(12.1, 11.1, 0.8, 0.8), 0, hub},
        }};
}

// The road is one curve stroked twice, 2.5 wide in grey and then 0.5 wide in white for the centre
// line, so both outline strings must stay equal. It starts at x = 2.5, left of the grass at 3.5,
// and the clip cuts it off flush. The grass's border is a part of its own near the end of the
// list, so that it covers the road's cut edge.
Icon trackFileIcon()
{
    using K = Part::Kind;
    const QColor edge(90, 93, 98);
    const QColor road(90, 93, 98);
    const QColor none = Qt::transparent;
    // A sheet with its top right corner folded over; on it a piece of grass with a road that
    // curves up to a red flag, the goal. The grass and the road are cut to the grass's patch.
    return {QStringLiteral("Kurvlekbana"),
            QRectF(3.5, 5, 9, 9),
            1,
            {
                {K::Path,
                 {},
                 0,
                 QColor(251, 251, 246),
                 edge,
                 1,
                 false,
                 QStringLiteral("M 2.5 0.5 L 10 0.5 L 13.5 4 L 13.5 15.5 L 2.5 15.5 Z")},
                {K::Path,
                 {},
                 0,
                 QColor(220, 220, 210),
                 edge,
                 0.75,
                 false,
                 QStringLiteral("M 10 0.5 L 10 4 L 13.5 4")},
                {K::Rect, QRectF(3.5, 5, 9, 9), 1, QColor(143, 207, 92)},
                {K::Path,
                 {},
                 0,
                 none,
                 road,
                 2.5,
                 true,
                 QStringLiteral("M 2.5 12 L 4 12 C 8 12 5 8.5 8.5 8.5 L 9.5 8.5")},
                {K::Path,
                 {},
                 0,
                 none,
                 QColor(235, 235, 228),
                 0.5,
                 true,
                 QStringLiteral("M 2.5 12 L 4 12 C 8 12 5 8.5 8.5 8.5 L 9.5 8.5")},
                // the goal's flag at the road's end
                {K::Rect, QRectF(8.75, 5.5, 0.75, 4.5), 0, QColor(51, 51, 51)},
                {K::Path,
                 {},
                 0,
                 QColor(216, 51, 43),
                 QColor(110, 20, 16),
                 0.5,
                 false,
                 QStringLiteral("M 9.5 5.75 L 12 6.75 L 9.5 7.75 Z")},
                {K::Rect, QRectF(3.5, 5, 9, 9), 1, none, QColor(47, 107, 42), 0.5},
            }};
}

Icon courseFileIcon()
{
    using K = Part::Kind;
    const QColor edge(90, 93, 98);
    const QColor none = Qt::transparent;
    const QColor done(246, 196, 38);
    const QColor doneEdge(150, 105, 10);
    // Used for both the road and its centre line. It runs one unit past the grass on each side,
    // from 0.5 to 11.5 against 1.5 to 10.5, so its ends fall outside the clip. The stations are
    // placed separately to sit on this curve: the last one has its middle at 9, 9.5, on the final
    // straight. If the curve changes, they have to be moved too.
    const QString road = QStringLiteral("M 0.5 13 L 2.5 13 C 6.5 13 4 9.5 7.5 9.5 L 11.5 9.5");
    // Two sheets, one behind the other: the course's tracks. On the front one a road through
    // grass passes its stations in order: two reached (gold), the last still grey.
    return {QStringLiteral("Kurvlekkurs"),
            QRectF(1.5, 7.5, 9, 7),
            1,
            {
                {K::Path,
                 {},
                 0,
                 QColor(236, 236, 228),
                 edge,
                 1,
                 false,
                 QStringLiteral("M 4.5 0.5 L 12 0.5 L 15.5 4 L 15.5 12.5 L 4.5 12.5 Z")},
                {K::Path,
                 {},
                 0,
                 QColor(251, 251, 246),
                 edge,
                 1,
                 false,
                 QStringLiteral("M 0.5 3.5 L 8 3.5 L 11.5 7 L 11.5 15.5 L 0.5 15.5 Z")},
                {K::Path,
                 {},
                 0,
                 QColor(220, 220, 210),
                 edge,
                 0.75,
                 false,
                 QStringLiteral("M 8 3.5 L 8 7 L 11.5 7")},
                {K::Rect, QRectF(1.5, 7.5, 9, 7), 1, QColor(143, 207, 92)},
                {K::Path, {}, 0, none, edge, 2.5, true, road},
                {K::Path, {}, 0, none, QColor(235, 235, 228), 0.5, true, road},
                {K::Circle, QRectF(1.6, 11.9, 2.2, 2.2), 0, done, doneEdge, 0.4},
                {K::Circle, QRectF(4.6, 9.9, 2.2, 2.2), 0, done, doneEdge, 0.4},
                {K::Circle, QRectF(7.9, 8.4, 2.2, 2.2), 0, QColor(200, 200, 200),
                 QColor(70, 70, 70), 0.4},
                {K::Rect, QRectF(1.5, 7.5, 9, 7), 1, none, QColor(47, 107, 42), 0.5},
            }};
}

/// The outline of a path part, read from its SVG notation.
QPainterPath pathOf(const QString &outline)
{
    // Reads a command letter, then as many numbers as it takes. Tokens are split at spaces alone,
    // so "M 2.5 0.5" works, while "M2.5" would be one unknown token and be skipped without notice.
    // Each new point needs its own letter, as SVG's shorthand of leaving out a repeated command is
    // not understood.
    QPainterPath path;
    const QStringList tokens = outline.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    qsizetype i = 0;
    // Gives 0 when the tokens have run out, so a cut-off outline does not read past the end of the
    // list.
    const auto next = [&] { return i < tokens.size() ? tokens[i++].toDouble() : 0.0; };
    while (i < tokens.size()) {
        const QString command = tokens[i++];
        if (command == QLatin1String("M")) {
            // x is read in a statement of its own because C++ does not fix the order in which
            // arguments are evaluated; with two next() calls in one argument list, x and y could
            // be swapped.
            const double x = next();
            path.moveTo(x, next());
        } else if (command == QLatin1String("L")) {
            const double x = next();
            path.lineTo(x, next());
        } else if (command == QLatin1String("H")) {
            path.lineTo(next(), path.currentPosition().y());
        } else if (command == QLatin1String("V")) {
            path.lineTo(path.currentPosition().x(), next());
        } else if (command == QLatin1String("C")) {
            double v[6];
            // Filling the array in a loop fixes the order of the six numbers: two control points,
            // then the end point.
            for (double &d : v)
                d = next();
            path.cubicTo(v[0], v[1], v[2], v[3], v[4], v[5]);
        } else if (command == QLatin1String("Z")) {
            path.closeSubpath();
        }
    }
    return path;
}

// Six significant digits hide rounding noise and drop trailing zeros, so 16.0 becomes "16".
// QString::number writes a decimal point in any locale, as SVG requires.
QString number(double v)
{
    return QString::number(v, 'g', 6);
}

// Anything not fully transparent is written as #rrggbb, without its alpha. A half-transparent
// colour would thus be solid in the SVG but not in the painted icon, so parts should be either
// opaque or fully transparent.
QString colour(const QColor &c)
{
    return c.alpha() == 0 ? QStringLiteral("none") : c.name(QColor::HexRgb);
}

QString svgElement(const Part &p)
{
    // Fill and stroke are common to all three shapes. The fill is written even when it is "none",
    // because SVG fills with black if the attribute is absent.
    QString paint = QStringLiteral(" fill=\"%1\"").arg(colour(p.fill));
    if (p.strokeWidth > 0)
        paint += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"")
                     .arg(colour(p.stroke), number(p.strokeWidth));
    if (p.kind == Part::Kind::Circle)
        return QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\"%4/>")
            .arg(number(p.box.center().x()), number(p.box.center().y()), number(p.box.width() / 2),
                 paint);
    // The round joins match the pen in render(). Butt ends need no attribute, being SVG's default.
    if (p.kind == Part::Kind::Path)
        return QStringLiteral("<path d=\"%1\"%2%3/>")
            .arg(p.outline, paint,
                 p.strokeWidth > 0 ? QStringLiteral(" stroke-linejoin=\"round\"") : QString());
    QString corners;
    // rx alone is enough, since SVG uses it for ry as well when that is not given.
    if (p.radius > 0)
        corners = QStringLiteral(" rx=\"%1\"").arg(number(p.radius));
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"%5%6/>")
        .arg(number(p.box.x()), number(p.box.y()), number(p.box.width()), number(p.box.height()),
             corners, paint);
}

QImage render(const Icon &icon, int size)
{
    return supersample::render(QSize(size, size), 8, [&icon, size](QPainter &p) {
        // From here on one unit is 1/16 of the icon: one pixel at size 16, three at size 48. The
        // clip and the stroke widths scale along with the shapes.
        p.scale(size / 16.0, size / 16.0);
        QPainterPath inside;
        inside.addRoundedRect(icon.clip, icon.clipRadius, icon.clipRadius);
        for (const Part &part : icon.parts) {
            // Each part gets its own saved state, so the clip of one does not carry over to the
            // next.
            p.save();
            if (part.clipped)
                p.setClipPath(inside);
            // Zero width needs a real NoPen, because Qt draws a pen of width 0 as a line one pixel
            // wide.
            QPen pen = part.strokeWidth > 0 ? QPen(part.stroke, part.strokeWidth) : QPen(Qt::NoPen);
            if (part.kind == Part::Kind::Path) {
                // as the SVG draws it: butt ends and round corners
                pen.setCapStyle(Qt::FlatCap);
                pen.setJoinStyle(Qt::RoundJoin);
            }
            p.setPen(pen);
            p.setBrush(part.fill.alpha() == 0 ? QBrush(Qt::NoBrush) : QBrush(part.fill));
            if (part.kind == Part::Kind::Circle)
                p.drawEllipse(part.box);
            else if (part.kind == Part::Kind::Path)
                p.drawPath(pathOf(part.outline));
            else if (part.radius > 0)
                p.drawRoundedRect(part.box, part.radius, part.radius);
            else
                p.drawRect(part.box);
            p.restore();
        }
    });
}

// The viewBox keeps the 16-unit grid, so the parts' numbers go in unscaled, and 256 is just the
// default display size. The clip shape is defined once under the id "tile" and looked up by that
// name below; the two must agree.
QByteArray svg(const Icon &icon)
{
    QStringList lines{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                       "viewBox=\"0 0 16 16\">"),
        QStringLiteral("  <title>%1</title>").arg(icon.title),
        QStringLiteral("  <defs><clipPath id=\"tile\"><rect x=\"%1\" y=\"%2\" width=\"%3\" "
                       "height=\"%4\" rx=\"%5\"/></clipPath></defs>")
            .arg(number(icon.clip.x()), number(icon.clip.y()), number(icon.clip.width()),
                 number(icon.clip.height()), number(icon.clipRadius)),
    };
    for (const Part &part : icon.parts) {
        const QString element = svgElement(part);
        // A clipped part is wrapped in a group that carries the clip, so svgElement() need not
        // know about clipping.
        lines << (part.clipped ? QStringLiteral("  <g clip-path=\"url(#tile)\">%1</g>").arg(element)
                               : QStringLiteral("  ") + element);
    }
    lines << QStringLiteral("</svg>");
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

} // namespace

QImage application(int size)
{
    return render(applicationIcon(), size);
}

QByteArray applicationSvg()
{
    return svg(applicationIcon());
}

QImage trackFile(int size)
{
    return render(trackFileIcon(), size);
}

QByteArray trackFileSvg()
{
    return svg(trackFileIcon());
}

QImage courseFile(int size)
{
    return render(courseFileIcon(), size);
}

QByteArray courseFileSvg()
{
    return svg(courseFileIcon());
}

} // namespace icons
