/*
 * Draws a dashed line between two points with a text box beside the second. labelRect measures the
 * text and lets labelplacement::oneBox settle the place, and paint draws its box from that same
 * rectangle. Both go through labelFont and labelText, so the measured text is the drawn text.
 */
#include "app/aids/rulerpainter.h"

#include "core/engine/labelplacement.h"

#include <QFontMetrics>
#include <QPainter>

namespace rulerpainter {

namespace {

QFont labelFont()
{
    QFont font;
    font.setPixelSize(14);
    font.setBold(true);
    return font;
}

QString labelText(const QStringList &lines)
{
    return lines.isEmpty() ? QStringLiteral("(på lastbilen)") : lines.join(QLatin1Char('\n'));
}

constexpr int padX = 6;
constexpr int padY = 4;
constexpr int pointReach = 6; // the pointer's dot and a little round it stay clear

} // namespace

QRect labelRect(QPoint to, const QStringList &lines, const QRect &area)
{
    const QFontMetrics metrics(labelFont());
    // Without a word-wrap flag only newlines break the text, so a long line may exceed the 400.
    QRect box = metrics.boundingRect(QRect(0, 0, 400, 200), Qt::AlignLeft, labelText(lines));
    box.adjust(-padX, -padY, padX, padY);
    box.moveTopLeft(to + QPoint(14, 10));
    // A 13-pixel square centred on the pixel's middle: x 100 gives 94 to 107, around the 100.5
    // where paint puts the dot.
    const QRectF pointer(to.x() - pointReach, to.y() - pointReach, 2 * pointReach + 1,
                         2 * pointReach + 1);
    return labelplacement::oneBox(QRectF(box), {pointer}, QRectF(area)).toRect();
}

void paint(QPainter &painter, QPoint from, QPoint to, const QStringList &lines, const QRect &area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF a(from.x() + 0.5, from.y() + 0.5);
    const QPointF b(to.x() + 0.5, to.y() + 0.5);
    // The wide pale line goes first, to show at the dashes' edges and in their gaps.
    painter.setPen(QPen(QColor(255, 255, 255, 230), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(a, b);
    painter.setPen(QPen(QColor(20, 60, 160), 2, Qt::DashLine, Qt::RoundCap));
    painter.drawLine(a, b);
    painter.setBrush(QColor(20, 60, 160));
    painter.drawEllipse(b, 4, 4);
    // Where it measures from: the truck, or where the selected line leaves it.
    painter.setPen(QPen(QColor(20, 60, 160), 2));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawEllipse(a, 5, 5);

    // Inset by half the 1.5 pen, so the border stays within labelRect.
    const QRectF box = QRectF(labelRect(to, lines, area)).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.setFont(labelFont());
    painter.setPen(QPen(QColor(20, 60, 160), 1.5));
    painter.setBrush(QColor(255, 255, 240, 235));
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(QColor(20, 20, 20));
    painter.drawText(box.adjusted(padX - 0.75, padY - 0.75, -padX, -padY), Qt::AlignLeft,
                     labelText(lines));
    painter.restore();
}

} // namespace rulerpainter
