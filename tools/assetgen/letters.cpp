/*
 * Builds words from strokes. word() sets the letters side by side on a baseline at y = 0 and then
 * moves the whole path to centre it. The result consists of open lines, to be drawn with a pen and
 * not filled.
 */
#include "letters.h"

namespace letters {

namespace {

constexpr double h = 24;     // letter height
constexpr double w = 16;     // letter width
constexpr double gap = 6;

// One letter with its lower left corner at x, 0 and its top at −h.
void letter(QPainterPath &p, QChar c, double x)
{
    // y grows downwards, so the top and the middle are negative.
    const double t = -h, m = -h / 2;
    switch (c.unicode()) {
    case 'A':
    case 0x00C5: // Å
        p.moveTo(x, 0);
        p.lineTo(x + w / 2, t);
        p.lineTo(x + w, 0);
        p.moveTo(x + w * 0.22, -h * 0.33);
        p.lineTo(x + w * 0.78, -h * 0.33);
        // The ring stands above the letter's height of 24, and word() leaves it out when centring.
        if (c.unicode() == 0x00C5)
            p.addEllipse(QPointF(x + w / 2, t - 6), 3.2, 3.2);
        break;
    case 'L':
        p.moveTo(x, t);
        p.lineTo(x, 0);
        p.lineTo(x + w * 0.8, 0);
        break;
    case 'M':
        p.moveTo(x, 0);
        p.lineTo(x, t);
        p.lineTo(x + w / 2, m + 2);
        p.lineTo(x + w, t);
        p.lineTo(x + w, 0);
        break;
    case 'R':
        p.moveTo(x, 0);
        p.lineTo(x, t);
        p.lineTo(x + w * 0.55, t);
        p.cubicTo(x + w * 1.05, t, x + w * 1.05, m, x + w * 0.55, m);
        p.lineTo(x, m);
        p.moveTo(x + w * 0.45, m);
        p.lineTo(x + w, 0);
        break;
    case 'S':
        p.moveTo(x + w, t + 3);
        p.cubicTo(x + w * 0.7, t - 1, x, t - 1, x, t + 6);
        p.cubicTo(x, m - 1, x + w, m + 1, x + w, -6);
        p.cubicTo(x + w, 1, x + w * 0.3, 1, x, -3);
        break;
    case 'T':
        p.moveTo(x, t);
        p.lineTo(x + w, t);
        p.moveTo(x + w / 2, t);
        p.lineTo(x + w / 2, 0);
        break;
    default:
        // An unknown character adds no strokes, but word() still moves on by its width.
        break;
    }
}

} // namespace

QPainterPath word(const QString &text)
{
    QPainterPath p;
    // Three letters take 3 × 16 + 2 × 6 = 60, so the first starts at −30. An empty text gives an
    // empty path.
    const double total = text.size() * w + (text.size() - 1) * gap;
    double x = -total / 2;
    for (QChar c : text) {
        letter(p, c, x);
        x += w + gap;
    }
    // Moves the letters from −24 … 0 to −12 … 12.
    p.translate(0, h / 2);
    return p;
}

} // namespace letters
