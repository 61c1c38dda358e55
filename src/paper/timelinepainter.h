#pragma once

#include "core/engine/runrecord.h"
#include "core/state/unitstate.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRect>
#include <QSize>
#include <QStaticText>
#include <QString>
#include <algorithm>
#include <array>
#include <utility>

class QFontMetrics;
class QPainter;

/// The drawing of the barrier timeline, for the window's Timeline and for the printed page: a
/// time axis in seconds from the run's start, a band of open and closed phases for each barrier
/// shown, the bars where the truck stood on a barrier's ground and a mark at the start of each
/// line. Qt Gui only: it draws with any QPainter into a rect it is given.
namespace timelinepainter {

/// The rows, from the top, for a font's line height.
struct Rows
{
    int margin = 0; ///< width of the label column
    int axisTop = 0;
    int axisHeight = 0;
    int bandHeight = 0;
    int band1Top = -1; ///< -1: not shown
    int band2Top = -1;
    int linesTop = 0;
    int linesHeight = 0;
    int height = 0;
};
Rows rowsFor(const QFontMetrics &metrics, bool barrier1, bool barrier2);

/// The colours of what is not the timeline's own: the label column, the plot, the texts.
struct Colours
{
    QColor window;
    QColor base;
    QColor text;
    QColor faint;
};

/// What is drawn, in the timeline's own coordinates: (0, 0) is the top-left corner of `size`.
struct View
{
    QSize size;
    Rows rows;
    QFont font;
    Colours colours;
    bool barrier1 = false;
    bool barrier2 = false;
    /// Where the barriers start their round when there is no record (barrier::placeInCycle).
    std::array<int, 2> starts = builtInBarrierStarts;
    const RunRecord *record = nullptr; ///< not owned; nullptr for none
    qint64 viewStart = 0;              ///< the moment at the left end of the plot
    qint64 msPerPixel = 25;

    int plotLeft() const { return rows.margin; }
    int plotWidth() const { return std::max(0, size.width() - rows.margin); }
    qint64 visibleMs() const { return qint64(plotWidth()) * msPerPixel; }
    /// Where moment `ms` is drawn (it may lie outside the view).
    int xOf(qint64 ms) const;
    /// Where barrier `which` starts its round on the axis: the record's, else `starts`.
    int startOf(int which) const;
    /// The band of barrier 1 or 2; empty when it is not shown.
    QRect bandRect(int which) const;
    QRect linesRect() const;
};

/// The texts of the labels and line numbers, laid out once in `font`.
class TextCache
{
public:
    const QStaticText &get(const QString &text, const QFont &font);
    void clear() { texts_.clear(); }

private:
    QHash<QString, QStaticText> texts_;
};

/// The axis labels in view ("4 s") and where they go: each whole inside the plot, under its
/// tick.
QList<std::pair<QString, QRect>> axisLabels(const View &view, TextCache &texts);
/// The steps whose marks may be in view.
QList<RunStep> visibleSteps(const View &view);
/// The numbers of the line marks in view and where they go. Where they would run into each
/// other the failed line's and the pauses' stay.
QList<std::pair<int, QRect>> lineNumbers(const View &view, TextCache &texts);
/// A label every 1, 2, 5, 10 … seconds, as close as they fit at `msPerPixel`.
int labelEvery(const QFontMetrics &metrics, qint64 msPerPixel);

/// Draws the timeline (all but a cursor) with its top-left corner at the painter's origin.
void paint(QPainter &painter, const View &view, TextCache &texts);

/// The colours of the picture, to be named in the help and checked by tests.
inline QColor openColour()
{
    return {0x8c, 0xd1, 0x7d};
}
inline QColor closedColour()
{
    return {0x4a, 0x4e, 0x57};
}
inline QColor closedHatchColour()
{
    return {0x74, 0x79, 0x83};
}
inline QColor groundOpenColour()
{
    return {0x1f, 0x4e, 0x99};
}
inline QColor groundClosedColour()
{
    return {0xe0, 0x22, 0x22};
}

} // namespace timelinepainter
