#include "app/aids/rulerpainter.h"

#include <QFontMetrics>
#include <QPainter>

namespace rulerpainter {

void paint(QPainter &painter, QPoint from, QPoint to, const QStringList &lines)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF a(from.x() + 0.5, from.y() + 0.5);
    const QPointF b(to.x() + 0.5, to.y() + 0.5);
    painter.setPen(QPen(QColor(255, 255, 255, 230), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(a, b);
    painter.setPen(QPen(QColor(20, 60, 160), 2, Qt::DashLine, Qt::RoundCap));
    painter.drawLine(a, b);
    painter.setBrush(QColor(20, 60, 160));
    painter.drawEllipse(b, 4, 4);

    const QString text =
        lines.isEmpty() ? QStringLiteral("(på lastbilen)") : lines.join(QLatin1Char('\n'));
    QFont font = painter.font();
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    QRectF box = metrics.boundingRect(QRect(0, 0, 400, 200), Qt::AlignLeft, text);
    box.adjust(-6, -4, 6, 4);
    box.moveTopLeft(b + QPointF(14, 10));
    painter.setPen(QPen(QColor(20, 60, 160), 1.5));
    painter.setBrush(QColor(255, 255, 240, 235));
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(QColor(20, 20, 20));
    painter.drawText(box.adjusted(6, 4, -6, -4), Qt::AlignLeft, text);
    painter.restore();
}

} // namespace rulerpainter
