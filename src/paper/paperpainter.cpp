/*
 * Turns a paged device into a canvas measured in points. The constructor and newPage() both go
 * through begin(), which reads the device's layout and resolution, so setUp() has to come before a
 * PaperPainter is made on the writer.
 */
#include "paper/paperpainter.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPdfWriter>

PaperPainter::PaperPainter(QPagedPaintDevice &device) : device_(device)
{
    if (painter_.begin(&device_))
        begin();
}

PaperPainter::~PaperPainter()
{
    if (painter_.isActive())
        painter_.end();
}

void PaperPainter::begin()
{
    const QRectF paint = device_.pageLayout().paintRect(QPageLayout::Point);
    const double scale = device_.logicalDpiX() / 72.0;
    // Starting from the identity keeps the scales from multiplying page after page. At 600 dpi one
    // point becomes 600 / 72 = 8.33 device units.
    painter_.resetTransform();
    painter_.scale(scale, scale);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    area_ = QRectF(0, 0, paint.width(), paint.height());
}

bool PaperPainter::newPage()
{
    if (!painter_.isActive() || !device_.newPage())
        return false;
    begin();
    return true;
}

bool PaperPainter::end()
{
    return painter_.isActive() && painter_.end();
}

void PaperPainter::setUp(QPdfWriter &writer, const QString &title, const QPageSize &size)
{
    writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait,
                                     QMarginsF(marginMm, marginMm, marginMm, marginMm),
                                     QPageLayout::Millimeter));
    writer.setResolution(600);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Kurvlek"));
}
