#pragma once

#include "core/engine/runrecord.h"
#include "core/state/unitstate.h"
#include "paper/timelinepainter.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

/// The barrier timeline: a time axis in seconds from the run's start with, for each barrier of
/// the track, a band of its open and closed phases, the bars where the truck stood on the
/// barrier's ground (red where the barrier was closed), a mark at the start of each line of the
/// run and a cursor at a moment of the run. Without a record it shows the rhythm from a run's
/// start, so a pupil can plan a pause. It only reads the record and the phase function; it never
/// changes a run. The drawing itself is timelinepainter's, which the printed page shares.
///
/// The axis shows about 40 pixels a second and pages on to keep the cursor in view; the mouse
/// wheel scrolls it. Only the visible stretch is computed, and everything but the cursor is kept
/// as a picture until the view or the record changes, so it may be updated on every frame.
class Timeline : public QWidget
{
    Q_OBJECT

public:
    explicit Timeline(QWidget *parent = nullptr);

    /// Which bands to show: those of the chosen track's barriers, which start their round at
    /// `starts` (barrier::placeInCycle) until a run's record says where they started.
    void setBarriers(bool barrier1, bool barrier2,
                     std::array<int, 2> starts = builtInBarrierStarts);
    /// The run to show: the one in progress, or the last one after it; nullptr for none, which
    /// also takes the cursor away and returns the axis to the start. Not owned: the caller keeps
    /// it alive and calls setRecord() again when a line begins or the run ends.
    void setRecord(const RunRecord *record);
    /// The time mark (the timeline's cursor) at `ms` logical milliseconds from the run's start;
    /// the axis pages on to keep it in view. Nothing hides it.
    void setTimeMark(std::optional<qint64> ms);
    /// The cursor where a run in progress stands, on every frame: only the strips under the old
    /// and the new cursor are drawn again, and the description for a screen reader follows at
    /// the next line.
    void followRun(qint64 ms);
    /// After a run, or while a run is held: the user may click or drag the cursor; scrubbed()
    /// tells where to.
    void setScrubbable(bool on);

    std::optional<qint64> cursorMs() const { return cursor_; }
    /// The moment at the left end of the visible axis.
    qint64 viewStart() const { return viewStart_; }

    /// The height that shows the axis, the bands asked for and the line marks in the
    /// application's font.
    static int preferredHeight(bool barrier1, bool barrier2);

    /// Where moment `ms` is drawn (it may lie outside the widget).
    int xOf(qint64 ms) const;
    /// The band of barrier 1 or 2; empty when it is not shown.
    QRect bandRect(int which) const;
    /// The row of the line marks.
    QRect linesRect() const;
    /// The numbers of the line marks in view and where they are drawn. Where they would run into
    /// each other the failed line's and the pauses' stay; others are left out, their ticks stay.
    QList<std::pair<int, QRect>> lineNumbers() const;
    /// The labels of the axis in view ("4 s") and where they are drawn: each whole inside the
    /// plot, under its tick.
    QList<std::pair<QString, QRect>> axisLabels() const;

    /// The colours of the picture, to be named in the help and checked by tests.
    static QColor openColour() { return timelinepainter::openColour(); }
    static QColor closedColour() { return timelinepainter::closedColour(); }
    static QColor closedHatchColour() { return timelinepainter::closedHatchColour(); }
    static QColor groundOpenColour() { return timelinepainter::groundOpenColour(); }
    static QColor groundClosedColour() { return timelinepainter::groundClosedColour(); }
    static QColor cursorColour() { return {0xff, 0x8c, 0x00}; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    /// The user clicked or dragged the cursor to `ms`, within 0 … the end of the record's last
    /// step (only while scrubbable). The timeline has already moved its cursor there.
    void scrubbed(qint64 ms);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    using Rows = timelinepainter::Rows;
    /// What the painter draws: this widget's view of the record.
    timelinepainter::View view() const;

    int plotLeft() const { return rows_.margin; }
    int plotWidth() const { return std::max(0, width() - rows_.margin); }
    qint64 visibleMs() const;
    qint64 msAtX(int x) const;
    qint64 recordEnd() const;
    void scrollTo(qint64 start);
    void keepInView(qint64 ms);
    void scrubTo(int x);
    void relayout();

    /// What the picture below the cursor depends on: the view and `recordKey_`.
    quint64 pictureKey() const;
    /// What is drawn of the record, worked out when the record is set.
    quint64 recordKeyOf() const;
    void moveCursor(std::optional<qint64> ms);
    void paintCursor(QPainter &p) const;
    void updateCursorStrip();
    void refreshDescription();
    QString describeView() const;

    bool barrier1_ = false;
    std::array<int, 2> starts_ = builtInBarrierStarts;
    /// Where barrier `which` starts its round on the axis.
    int startOf(int which) const;
    bool barrier2_ = false;
    const RunRecord *record_ = nullptr;
    quint64 recordKey_ = 0;
    std::optional<qint64> cursor_;
    bool scrubbable_ = false;
    bool dragging_ = false;
    qint64 viewStart_ = 0;
    Rows rows_;
    QPixmap picture_;
    quint64 pictureKey_ = 0;
    bool pictureValid_ = false;
    mutable timelinepainter::TextCache texts_;
    quint64 describedKey_ = 0;
    QString description_;
};
