#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>
#include <functional>

class TrackDocument;

/// What the track editor's picture offers its tools: the document, the ground and the brush
/// chosen, where the barriers are drawn, and a way to say what happened.
class ToolContext
{
public:
    virtual ~ToolContext() = default;

    virtual TrackDocument &document() = 0;
    /// The ground the painting tools put down.
    virtual QRgb ground() const = 0;
    virtual int brushSize() const = 0;
    /// The drawn picture of barrier 1 or 2 (index 0 or 1), turned or not; empty when none.
    virtual QRect barrierRect(int index) const = 0;
    /// The size of an unturned barrier's picture.
    virtual QSize barrierSize() const = 0;
    /// The picker took `colour` from the picture.
    virtual void pickColour(QRgb colour) = 0;
    /// The tool could not act; `text` is the sentence for the status bar.
    virtual void refuse(const QString &text) = 0;
    /// The whole view is to be drawn again (a preview moved).
    virtual void redraw() = 0;
    /// Every change a tool makes to the mask goes through here, during a stroke of the
    /// document: `paint` paints the mask, and `dirty` (the part it may change, inside the mask)
    /// is what the stroke's step looks at and what is drawn again.
    void paintMask(const QRect &dirty, const std::function<void(QImage &)> &paint);
};
