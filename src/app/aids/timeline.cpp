/*
 * Keeps axis, bands and line marks in a pixmap and paints the cursor over a copy of it, so that a
 * moving cursor costs a narrow strip. The setters change state, then compare pictureKey(), a hash
 * of view and record, with the key of the last painted picture to decide how much to repaint.
 * paintEvent() makes the picture anew when the key differs or pictureValid_ is false. Font,
 * colours and the barriers' starts are not in the key, so a change of those has to clear that
 * flag. Scrolling and paging both end in scrollTo(), dragging in scrubTo().
 */
#include "app/aids/timeline.h"

#include "core/engine/barrierspans.h"

#include <QApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>
#include <limits>

namespace {

constexpr qint64 msPerPixel = 25;      // 40 pixels a second
constexpr qint64 wheelStepMs = 2000;   // one notch of the wheel
constexpr qint64 beyondEndMs = 120000; // how far past the run the axis may be scrolled

/// Seconds with one decimal, the Swedish way: "2,3".
QString seconds(qint64 ms)
{
    // Fixed rather than taken from the system, so the decimal comma stays whatever the computer's
    // language: 2300 gives "2,3".
    static const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    return swedish.toString(double(ms) / 1000.0, 'f', 1);
}

// Order matters: the value is folded in before the multiplication, which wraps at 64 bits, so the
// same values in another order give another key.
quint64 mix(quint64 h, qint64 v)
{
    return (h ^ quint64(v)) * 0x100000001b3ULL;
}

} // namespace

Timeline::Timeline(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Tidslinje"));
    // Qt then leaves the background unfilled, so the picture that paintEvent() copies has to cover
    // the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    relayout();
    refreshDescription();
}

void Timeline::setBarriers(bool barrier1, bool barrier2, std::array<int, 2> starts)
{
    if (barrier1 == barrier1_ && barrier2 == barrier2_ && starts == starts_)
        return;
    barrier1_ = barrier1;
    barrier2_ = barrier2;
    starts_ = starts;
    // Also drops the kept picture. New starts alone leave pictureKey() as it was, so without this
    // the old bands would be copied again.
    relayout();
    updateGeometry();
    refreshDescription();
    update();
}

int Timeline::startOf(int which) const
{
    return view().startOf(which);
}

// Built afresh at each call, so placing, painting and hit areas all work from the same current
// state. The record goes in as a pointer and must outlive the view.
timelinepainter::View Timeline::view() const
{
    timelinepainter::View v;
    v.size = size();
    v.rows = rows_;
    v.font = font();
    const QPalette &pal = palette();
    v.colours = {pal.color(QPalette::Window), pal.color(QPalette::Base),
                 pal.color(QPalette::WindowText), pal.color(QPalette::Mid)};
    v.barrier1 = barrier1_;
    v.barrier2 = barrier2_;
    v.starts = starts_;
    v.record = record_;
    v.viewStart = viewStart_;
    v.msPerPixel = msPerPixel;
    return v;
}

void Timeline::setRecord(const RunRecord *record)
{
    // Called at each line of a run: the picture key tells whether anything drawn changed.
    record_ = record;
    // Worked out even when the pointer is the same, since the caller's record grows in place.
    recordKey_ = recordKeyOf();
    if (!record_) {
        // The cursor of the last run would page the axis back to where that run ended.
        updateCursorStrip();
        // Reset after the strip is marked, which needs the old position, and before scrollTo(),
        // whose limit counts the cursor.
        cursor_.reset();
        scrollTo(0);
    }
    if (cursor_)
        keepInView(*cursor_);
    refreshDescription();
    if (pictureKey() != pictureKey_)
        update();
}

void Timeline::setTimeMark(std::optional<qint64> ms)
{
    if (ms == cursor_)
        return;
    moveCursor(ms);
    refreshDescription();
}

void Timeline::followRun(qint64 ms)
{
    if (ms != cursor_)
        moveCursor(ms);
}

// The strip is marked twice, before and after the change. If keepInView() turned the page in
// between, the key no longer matches and the second call asks for the whole widget.
void Timeline::moveCursor(std::optional<qint64> ms)
{
    // Only the strips under the old and the new cursor are drawn again, unless the axis pages.
    updateCursorStrip();
    cursor_ = ms;
    // While the user drags, the cursor is under the mouse: paging would pull the axis away.
    if (cursor_ && !dragging_)
        keepInView(*cursor_);
    updateCursorStrip();
}

// The strip runs from x - 6 to x + 6, which holds the cursor's bar and the wider handle that
// paintCursor() draws. A change to the handle's width must be followed here.
void Timeline::updateCursorStrip()
{
    // A record that grew since the last paint needs the whole picture anew.
    if (!pictureValid_ || pictureKey() != pictureKey_)
        update();
    else if (cursor_)
        update(QRect(xOf(*cursor_) - 6, 0, 13, height()));
}

// Switching it off also ends a drag under way; otherwise dragging_ would go on holding back the
// paging in moveCursor().
void Timeline::setScrubbable(bool on)
{
    scrubbable_ = on;
    if (!on)
        dragging_ = false;
    if (on)
        setCursor(QCursor(Qt::SizeHorCursor));
    else
        unsetCursor();
}

int Timeline::preferredHeight(bool barrier1, bool barrier2)
{
    return timelinepainter::rowsFor(QFontMetrics(QApplication::font()), barrier1, barrier2).height;
}

// Rows depend on the font and on which bands show, so this must run after either changes and
// before anything asks for a position.
void Timeline::relayout()
{
    rows_ = timelinepainter::rowsFor(fontMetrics(), barrier1_, barrier2_);
    pictureValid_ = false;
}

QSize Timeline::sizeHint() const
{
    return {600, rows_.height};
}

QSize Timeline::minimumSizeHint() const
{
    // Leaves at least 200 pixels of axis beside the margin, which is 5 seconds.
    return {rows_.margin + 200, rows_.height};
}

int Timeline::xOf(qint64 ms) const
{
    return view().xOf(ms);
}

QRect Timeline::bandRect(int which) const
{
    return view().bandRect(which);
}

QRect Timeline::linesRect() const
{
    return view().linesRect();
}

qint64 Timeline::visibleMs() const
{
    return qint64(plotWidth()) * msPerPixel;
}

// With the view starting at 2000, ten pixels into the plot is 2250. Left of the plot the result
// lies before the view's start and may be negative, so scrubTo() clamps it.
qint64 Timeline::msAtX(int x) const
{
    return viewStart_ + qint64(x - plotLeft()) * msPerPixel;
}

qint64 Timeline::recordEnd() const
{
    return record_ && !record_->steps.isEmpty() ? record_->steps.last().t1 : 0;
}

void Timeline::scrollTo(qint64 start)
{
    const qint64 limit = std::max(recordEnd(), cursor_.value_or(0)) + beyondEndMs;
    // Whole pixels, so that a moment is always drawn at the same place within the view.
    start = std::clamp<qint64>(start, 0, limit);
    // Clamped first, so the remainder is not negative: 1990 becomes 1975.
    start -= start % msPerPixel;
    if (start == viewStart_)
        return;
    viewStart_ = start;
    update();
}

// With 10000 ms visible from 0, the page turns past 9000: moment 9001 asks for 8001, which
// scrollTo() rounds to 8000. The cursor then stands a tenth into the view. Without any plot width
// there is nothing to page.
void Timeline::keepInView(qint64 ms)
{
    const qint64 visible = visibleMs();
    if (visible <= 0)
        return;
    // Pages rather than slides: the labels stand still while the truck crosses the view, and
    // the picture under the cursor is drawn again only when the page turns.
    if (ms < viewStart_ || ms > viewStart_ + visible * 9 / 10)
        scrollTo(ms - visible / 10);
}

void Timeline::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    pictureValid_ = false;
    // A narrower plot may have left the cursor outside the view.
    if (cursor_)
        keepInView(*cursor_);
    refreshDescription();
}

void Timeline::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        texts_.clear();
        relayout();
        updateGeometry();
    }
    // view() hands the palette's colours to the painter but the key does not hold them, so the
    // flag has to tell.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        pictureValid_ = false;
}

void Timeline::scrubTo(int x)
{
    // The inner max keeps the upper bound from falling below the lower one when the widget is
    // narrower than its margin, which std::clamp does not allow.
    x = std::clamp(x, plotLeft(), std::max(plotLeft(), width() - 1));
    const qint64 ms = std::clamp<qint64>(msAtX(x), 0, recordEnd());
    if (cursor_ == ms)
        return;
    // Moved before the signal, so a slot that reads cursorMs() gets the new moment. An unchanged
    // moment has returned above and emits nothing.
    setTimeMark(ms);
    emit scrubbed(ms);
}

void Timeline::mousePressEvent(QMouseEvent *event)
{
    if (!scrubbable_ || !record_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Set before scrubTo(), so that the first jump does not page the axis under the mouse either.
    dragging_ = true;
    scrubTo(event->position().toPoint().x());
    event->accept();
}

void Timeline::mouseMoveEvent(QMouseEvent *event)
{
    // All three are checked again, as the record may be taken away in the middle of a drag.
    if (!dragging_ || !scrubbable_ || !record_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    scrubTo(event->position().toPoint().x());
    event->accept();
}

void Timeline::mouseReleaseEvent(QMouseEvent *event)
{
    if (!dragging_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    event->accept();
}

void Timeline::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // Down or right is later; either wheel scrolls.
    const int notches = delta.y() != 0 ? -delta.y() : delta.x();
    if (notches == 0) {
        event->ignore();
        return;
    }
    // The wheel reports 120 for a notch, so `notches` counts parts of one: a notch up gives -120
    // and moves 2000 ms earlier, a touchpad's 30 downwards moves 500 ms later. Multiplying first
    // keeps those small steps.
    scrollTo(viewStart_ + qint64(notches) * wheelStepMs / 120);
    refreshDescription();
    event->accept();
}

quint64 Timeline::pictureKey() const
{
    quint64 h = 0xcbf29ce484222325ULL;
    h = mix(h, viewStart_);
    h = mix(h, width());
    h = mix(h, height());
    // Keys take whole numbers: a ratio of 1.25 goes in as 125.
    h = mix(h, qint64(devicePixelRatioF() * 100));
    h = mix(h, (barrier1_ ? 1 : 0) | (barrier2_ ? 2 : 0));
    return mix(h, qint64(recordKey_));
}

quint64 Timeline::recordKeyOf() const
{
    // No record and a record without steps get different keys. A step's end time is left out, so a
    // line that merely lasts longer does not cause a repaint.
    quint64 h = record_ ? 1 : 0;
    if (record_) {
        // Only what is drawn: the lines' starts and the barrier grounds.
        for (const RunStep &s : record_->steps)
            h = mix(mix(h, s.line), s.t0);
        for (const RunEvent &e : record_->events) {
            if (e.kind == RunEvent::Kind::BarrierGround)
                h = mix(mix(mix(h, e.barrier), e.from), e.to);
        }
        // The failed line's number is kept before others.
        if (!record_->steps.isEmpty())
            h = mix(h, qint64(record_->steps.last().endedBy));
    }
    return h;
}

void Timeline::paintEvent(QPaintEvent *event)
{
    const quint64 key = pictureKey();
    if (!pictureValid_ || key != pictureKey_ || picture_.size() != size() * devicePixelRatioF()) {
        // Sized in device pixels; the ratio set next lets the painter go on working in the
        // widget's coordinates.
        picture_ = QPixmap(size() * devicePixelRatioF());
        picture_.setDevicePixelRatio(devicePixelRatioF());
        QPainter pp(&picture_);
        timelinepainter::paint(pp, view(), texts_);
        pictureKey_ = key;
        pictureValid_ = true;
    }
    QPainter p(this);
    // The source rectangle is in the pixmap's own pixels: at ratio 2, a strip at x 100 is read
    // from x 200.
    const qreal dpr = picture_.devicePixelRatio();
    for (const QRect &r : event->region())
        p.drawPixmap(r, picture_, QRectF(r.topLeft() * dpr, r.size() * dpr));
    // Drawn on the widget and never into picture_, so the copy above wipes out the old cursor.
    paintCursor(p);
}

QList<std::pair<QString, QRect>> Timeline::axisLabels() const
{
    return timelinepainter::axisLabels(view(), texts_);
}

QList<std::pair<int, QRect>> Timeline::lineNumbers() const
{
    return timelinepainter::lineNumbers(view(), texts_);
}

void Timeline::paintCursor(QPainter &p) const
{
    if (!cursor_)
        return;
    const int x = xOf(*cursor_);
    if (x < plotLeft() || x >= width())
        return;
    const int top = rows_.axisTop;
    p.fillRect(QRect(x - 1, top, 3, height() - top), cursorColour());
    // A handle on the axis to take hold of.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(cursorColour());
    // The triangle is centred on x + 0.5, the middle of the bar's middle pixel.
    const QPointF handle[] = {{x - 5.0, double(top)}, {x + 6.0, double(top)}, {x + 0.5, top + 7.0}};
    p.drawPolygon(handle, 3);
}

void Timeline::refreshDescription()
{
    const quint64 key = pictureKey();
    // Only the cursor's sentence is made at each call; the longer text is kept while the key stays
    // the same.
    if (key != describedKey_) {
        describedKey_ = key;
        description_ = describeView();
    }
    QString description = description_;
    if (cursor_) {
        description += QStringLiteral(" Markören står vid %1 sekunder.").arg(seconds(*cursor_));
    }
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}

QString Timeline::describeView() const
{
    const qint64 from = viewStart_;
    // At least 1 ms, so the range is not empty when there is no room for a plot.
    const qint64 to = viewStart_ + std::max<qint64>(visibleMs(), 1);
    QStringList parts;
    parts << QStringLiteral("Visar %1 till %2 sekunder.").arg(seconds(from), seconds(to));
    for (const int which : {1, 2}) {
        if (bandRect(which).isNull())
            continue;
        QStringList open;
        for (const barrierspans::Span &s : barrierspans::spans(which, from, to, startOf(which))) {
            if (s.open)
                open << QStringLiteral("%1 till %2").arg(seconds(s.from), seconds(s.to));
        }
        parts << (open.isEmpty() ? QStringLiteral("Bom %1 är stängd hela tiden.").arg(which)
                                 : QStringLiteral("Bom %1 är öppen %2 sekunder.")
                                       .arg(which)
                                       .arg(open.join(QStringLiteral(", "))));
    }
    if (record_) {
        for (const barrierspans::GroundBar &bar : barrierspans::groundBars(*record_)) {
            // Both ends count, so a bar that just touches the edge of the view is told.
            if (bar.to < from || bar.from > to)
                continue;
            // None closed reads as open, all closed as closed, and a mix, such as one of three, as
            // closed for a while.
            const auto closed = std::count_if(bar.parts.begin(), bar.parts.end(),
                                              [](const barrierspans::Span &s) { return !s.open; });
            const QString when = bar.from == bar.to
                                     ? QStringLiteral("vid %1 sekunder").arg(seconds(bar.from))
                                     : QStringLiteral("från %1 till %2 sekunder")
                                           .arg(seconds(bar.from), seconds(bar.to));
            const QString state = closed == 0 ? QStringLiteral("medan bommen var öppen")
                                  : closed == bar.parts.size()
                                      ? QStringLiteral("medan bommen var stängd")
                                      : QStringLiteral("en stund medan bommen var stängd");
            // arg() fills the lowest number left: the barrier takes %1, then the pair goes to %2
            // and %3 in one pass.
            parts << QStringLiteral("Lastbilen var vid bom %1 %2, %3.")
                         .arg(bar.barrier)
                         .arg(when, state);
        }
    }
    return parts.join(QLatin1Char(' '));
}
