#pragma once

#include <QPageSize>
#include <QPainter>
#include <QRectF>

class QPagedPaintDevice;
class QPdfWriter;

/// A painter on a paged device (a PDF file, a printer) whose unit is the point, 1/72 inch,
/// whatever the device's resolution; area() is the page inside its margins.
class PaperPainter
{
public:
    explicit PaperPainter(QPagedPaintDevice &device);
    ~PaperPainter();

    bool isActive() const { return painter_.isActive(); }
    QPainter &painter() { return painter_; }
    /// The page inside its margins, with its top-left corner at (0, 0).
    QRectF area() const { return area_; }
    /// The next page, the painter set up as on the first. False when the device refuses.
    bool newPage();
    /// Ends the document; false when the device could not write it.
    bool end();

    /// The margins every page has.
    static constexpr double marginMm = 15;
    /// Sets a PDF writer up for the program's pages: `size` (A4 where nothing else is set),
    /// the margins, the title and the program as its creator.
    static void setUp(QPdfWriter &writer, const QString &title,
                      const QPageSize &size = QPageSize(QPageSize::A4));

private:
    void begin();

    QPagedPaintDevice &device_;
    QPainter painter_;
    QRectF area_;
};
