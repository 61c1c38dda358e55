#include "app/aids/timeline.h"

#include "core/engine/barrierspans.h"
#include "core/engine/labelplacement.h"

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

constexpr qint64 msPerPixel = 25; // 40 pixels a second
constexpr int labelPad = 8;
constexpr int rowGap = 4;
constexpr qint64 wheelStepMs = 2000;   // one notch of the wheel
constexpr qint64 beyondEndMs = 120000; // how far past the run the axis may be scrolled

QString bandLabel(int which)
{
    return QStringLiteral("Bom %1").arg(which);
}

QString linesLabel()
{
    return QStringLiteral("Rader");
}

/// Seconds with one decimal, the Swedish way: "2,3".
QString seconds(qint64 ms)
{
    static const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    return swedish.toString(double(ms) / 1000.0, 'f', 1);
}

/// The closed phase: dark with lighter stripes like a lowered barrier. One tile, made once; a
/// pattern brush would be drawn anew on every fill.
const QBrush &closedBrush()
{
    static const QBrush brush = [] {
        constexpr int side = 8;
        QImage tile(side, side, QImage::Format_RGB32);
        tile.fill(Timeline::closedColour());
        for (int i = 0; i < side; ++i)
            tile.setPixelColor(side - 1 - i, i, Timeline::closedHatchColour());
        return QBrush(tile);
    }();
    return brush;
}

quint64 mix(quint64 h, qint64 v)
{
    return (h ^ quint64(v)) * 0x100000001b3ULL;
}

} // namespace

Timeline::Timeline(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Tidslinje"));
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
    relayout();
    updateGeometry();
    refreshDescription();
    update();
}

int Timeline::startOf(int which) const
{
    // A run's own record says where its barriers started; before any run, the track does.
    const auto &starts = record_ ? record_->barrierStart : starts_;
    return starts[static_cast<size_t>(which - 1)];
}

void Timeline::setRecord(const RunRecord *record)
{
    // Called at each line of a run: the picture key tells whether anything drawn changed.
    record_ = record;
    recordKey_ = recordKeyOf();
    if (!record_) {
        // The cursor of the last run would page the axis back to where that run ended.
        updateCursorStrip();
        cursor_.reset();
        scrollTo(0);
    }
    if (cursor_)
        keepInView(*cursor_);
    refreshDescription();
    if (pictureKey() != pictureKey_)
        update();
}

void Timeline::setCursor(std::optional<qint64> ms)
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

void Timeline::updateCursorStrip()
{
    // A record that grew since the last paint needs the whole picture anew.
    if (!pictureValid_ || pictureKey() != pictureKey_)
        update();
    else if (cursor_)
        update(QRect(xOf(*cursor_) - 6, 0, 13, height()));
}

void Timeline::setScrubbable(bool on)
{
    scrubbable_ = on;
    if (!on)
        dragging_ = false;
    if (on)
        QWidget::setCursor(QCursor(Qt::SizeHorCursor));
    else
        unsetCursor();
}

int Timeline::preferredHeight(bool barrier1, bool barrier2)
{
    return rowsFor(QFontMetrics(QApplication::font()), barrier1, barrier2).height;
}

Timeline::Rows Timeline::rowsFor(const QFontMetrics &metrics, bool barrier1, bool barrier2)
{
    Rows r;
    int labels = metrics.horizontalAdvance(linesLabel());
    for (const int which : {1, 2})
        labels = std::max(labels, metrics.horizontalAdvance(bandLabel(which)));
    r.margin = labels + 2 * labelPad;

    const int line = metrics.height();
    int y = 2;
    r.axisTop = y;
    r.axisHeight = line + 7;
    y += r.axisHeight + rowGap;
    r.bandHeight = std::max(18, line + 4);
    if (barrier1) {
        r.band1Top = y;
        y += r.bandHeight + rowGap;
    }
    if (barrier2) {
        r.band2Top = y;
        y += r.bandHeight + rowGap;
    }
    r.linesTop = y;
    r.linesHeight = line + 7;
    y += r.linesHeight + 3;
    r.height = y;
    return r;
}

void Timeline::relayout()
{
    rows_ = rowsFor(fontMetrics(), barrier1_, barrier2_);
    pictureValid_ = false;
}

QSize Timeline::sizeHint() const
{
    return {600, rows_.height};
}

QSize Timeline::minimumSizeHint() const
{
    return {rows_.margin + 200, rows_.height};
}

int Timeline::xOf(qint64 ms) const
{
    const qint64 dx = (ms - viewStart_) / msPerPixel;
    return plotLeft() + int(std::clamp<qint64>(dx, -1000000, 1000000));
}

QRect Timeline::bandRect(int which) const
{
    const int top = which == 1 ? rows_.band1Top : which == 2 ? rows_.band2Top : -1;
    if (top < 0)
        return {};
    return {plotLeft(), top, plotWidth(), rows_.bandHeight};
}

QRect Timeline::linesRect() const
{
    return {plotLeft(), rows_.linesTop, plotWidth(), rows_.linesHeight};
}

qint64 Timeline::visibleMs() const
{
    return qint64(plotWidth()) * msPerPixel;
}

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
    start -= start % msPerPixel;
    if (start == viewStart_)
        return;
    viewStart_ = start;
    update();
}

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
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        pictureValid_ = false;
}

void Timeline::scrubTo(int x)
{
    x = std::clamp(x, plotLeft(), std::max(plotLeft(), width() - 1));
    const qint64 ms = std::clamp<qint64>(msAtX(x), 0, recordEnd());
    if (cursor_ == ms)
        return;
    setCursor(ms);
    emit scrubbed(ms);
}

void Timeline::mousePressEvent(QMouseEvent *event)
{
    if (!scrubbable_ || !record_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    scrubTo(event->position().toPoint().x());
    event->accept();
}

void Timeline::mouseMoveEvent(QMouseEvent *event)
{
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
    h = mix(h, qint64(devicePixelRatioF() * 100));
    h = mix(h, (barrier1_ ? 1 : 0) | (barrier2_ ? 2 : 0));
    return mix(h, qint64(recordKey_));
}

quint64 Timeline::recordKeyOf() const
{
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
        picture_ = QPixmap(size() * devicePixelRatioF());
        picture_.setDevicePixelRatio(devicePixelRatioF());
        QPainter pp(&picture_);
        paintPicture(pp);
        pictureKey_ = key;
        pictureValid_ = true;
    }
    QPainter p(this);
    const qreal dpr = picture_.devicePixelRatio();
    for (const QRect &r : event->region())
        p.drawPixmap(r, picture_, QRectF(r.topLeft() * dpr, r.size() * dpr));
    paintCursor(p);
}

const QStaticText &Timeline::staticText(const QString &s) const
{
    // Labels and line numbers come back page after page; laid out once, they draw fast.
    auto it = texts_.find(s);
    if (it == texts_.end()) {
        QStaticText t(s);
        t.setTextFormat(Qt::PlainText);
        t.prepare(QTransform(), font());
        it = texts_.insert(s, t);
    }
    return *it;
}

void Timeline::paintPicture(QPainter &p) const
{
    const QPalette &pal = palette();
    const QFontMetrics fm = fontMetrics();
    const QColor text = pal.color(QPalette::WindowText);
    const QColor faint = pal.color(QPalette::Mid);
    p.setFont(font());

    // The label column and the plot beside it.
    p.fillRect(rect(), pal.color(QPalette::Window));
    const QRect plot(plotLeft(), 0, plotWidth(), height());
    p.fillRect(plot, pal.color(QPalette::Base));
    p.setPen(faint);
    p.drawLine(plot.left(), 0, plot.left(), height() - 1);

    p.setPen(text);
    const auto rowLabel = [&](const QString &label, int top, int h) {
        const QStaticText &t = staticText(label);
        p.drawStaticText(QPointF(labelPad, top + (h - t.size().height()) / 2), t);
    };
    for (const int which : {1, 2}) {
        const QRect band = bandRect(which);
        if (!band.isEmpty())
            rowLabel(bandLabel(which), band.top(), band.height());
    }
    rowLabel(linesLabel(), rows_.linesTop, rows_.linesHeight);

    p.setClipRect(plot);
    const qint64 from = viewStart_;
    const qint64 to = viewStart_ + visibleMs() + msPerPixel;

    // The axis: a tick every second, a label every 1, 2 or 5 seconds as they fit.
    const int axisBottom = rows_.axisTop + rows_.axisHeight;
    p.setPen(faint);
    p.drawLine(plot.left(), axisBottom, plot.right(), axisBottom);
    const int every = labelEvery(fm);
    for (qint64 s = from / 1000; s * 1000 <= to; ++s) {
        const int x = xOf(s * 1000);
        const bool labelled = s % every == 0;
        p.setPen(labelled ? text : faint);
        p.drawLine(x, axisBottom - (labelled ? 6 : 3), x, axisBottom);
    }
    p.setPen(text);
    for (const auto &[label, box] : axisLabels())
        p.drawStaticText(box.topLeft(), staticText(label));

    // The bands: open light, closed dark and hatched like a lowered barrier, so that they
    // differ in lightness and pattern as well as colour.
    for (const int which : {1, 2}) {
        const QRect band = bandRect(which);
        if (band.isEmpty())
            continue;
        for (const barrierspans::Span &s : barrierspans::spans(which, from, to, startOf(which))) {
            const QRect r(xOf(s.from), band.top(), xOf(s.to) - xOf(s.from), band.height());
            if (s.open) {
                p.fillRect(r, openColour());
            } else {
                p.fillRect(r, closedBrush());
            }
        }
    }

    if (!record_)
        return;

    // Where the truck stood on a barrier's ground, red where the barrier was closed: a bar in
    // the middle of the band, so the band's phase stays readable above and below it.
    for (const barrierspans::GroundBar &bar : barrierspans::groundBars(*record_)) {
        const QRect band = bandRect(bar.barrier);
        if (band.isEmpty() || bar.to < from || bar.from > to)
            continue;
        const int h = band.height() / 2;
        const int top = band.top() + (band.height() - h) / 2;
        const int left = xOf(bar.from);
        const int right = std::max(xOf(bar.to), left + 5);
        p.fillRect(QRect(left - 1, top - 1, right - left + 2, h + 2), pal.color(QPalette::Base));
        for (const bool open : {true, false}) {
            for (const barrierspans::Span &part : bar.parts) {
                if (part.open != open)
                    continue;
                // A moment of no length, such as a crash, still shows as five pixels.
                int a = xOf(part.from), b = xOf(part.to);
                if (b - a < 5) {
                    a = std::min(a, right - 5);
                    b = a + 5;
                }
                p.fillRect(QRect(a, top, b - a, h),
                           open ? groundOpenColour() : groundClosedColour());
            }
        }
    }

    // The line marks: a tick at each line's start with its number, as the trail numbers them.
    p.setPen(text);
    for (const RunStep &step : visibleSteps()) {
        const int x = xOf(step.t0);
        p.drawLine(x, rows_.linesTop, x, rows_.linesTop + 4);
    }
    for (const auto &[line, box] : lineNumbers())
        p.drawStaticText(box.topLeft(), staticText(QString::number(line + 1)));
}

int Timeline::labelEvery(const QFontMetrics &fm)
{
    const int labelWidth = fm.horizontalAdvance(QStringLiteral("000 s")) + 16;
    for (const int step : {1, 2, 5}) {
        if (step * 1000 / msPerPixel >= labelWidth)
            return step;
    }
    return 5;
}

QList<std::pair<QString, QRect>> Timeline::axisLabels() const
{
    QList<std::pair<QString, QRect>> labels;
    const int every = labelEvery(fontMetrics());
    const qint64 to = viewStart_ + visibleMs();
    const int right = plotLeft() + plotWidth();
    for (qint64 s = (viewStart_ + 999) / 1000; s * 1000 <= to; ++s) {
        if (s % every != 0)
            continue;
        const QString label = QStringLiteral("%1 s").arg(s);
        const QSizeF size = staticText(label).size();
        const int w = qCeil(size.width());
        const int h = qCeil(size.height());
        // Under its tick, moved in where the plot's edge would cut it.
        const int left = std::clamp(xOf(s * 1000) - w / 2, plotLeft() + 1, right - w - 1);
        if (left < plotLeft() + 1)
            continue; // narrower than the label
        labels.append({label, QRect(left, rows_.axisTop + (rows_.axisHeight - 6 - h) / 2, w, h)});
    }
    return labels;
}

QList<RunStep> Timeline::visibleSteps() const
{
    if (!record_)
        return {};
    const qint64 from = viewStart_;
    const qint64 to = viewStart_ + visibleMs() + msPerPixel;
    const QList<RunStep> &steps = record_->steps;
    const auto first = std::lower_bound(steps.begin(), steps.end(), from - 2000,
                                        [](const RunStep &s, qint64 t) { return s.t0 < t; });
    QList<RunStep> visible;
    for (auto it = first; it != steps.end() && it->t0 <= to; ++it)
        visible << *it;
    return visible;
}

QList<std::pair<int, QRect>> Timeline::lineNumbers() const
{
    // What the pupil looks for on the timeline: the line that failed and the pauses that wait
    // for a barrier.
    constexpr int failedLine = 2;
    constexpr int pauseLine = 1;
    const QList<RunStep> steps = visibleSteps();
    QList<labelplacement::Label> wanted;
    for (const RunStep &step : steps) {
        const int x = xOf(step.t0);
        const QSizeF size = staticText(QString::number(step.line + 1)).size();
        const int w = qCeil(size.width());
        const int h = qCeil(size.height());
        // The number of a line at the run's start begins at its tick, clear of the labels.
        const int left = std::max(x - w / 2, std::min(x, plotLeft() + 1));
        const bool failed = step.endedBy == LineEnd::Crash ||
                            step.endedBy == LineEnd::RefusedLoad ||
                            step.endedBy == LineEnd::Unreadable;
        const int priority = failed ? failedLine : step.command == Command::Pause ? pauseLine : 0;
        wanted.append(
            {QRectF(left, rows_.linesTop + 4 + (rows_.linesHeight - 4 - h) / 2, w, h), priority});
    }
    const auto placed = labelplacement::place(wanted, {});
    QList<std::pair<int, QRect>> numbers;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (placed[i])
            numbers.append({steps[i].line, placed[i]->toRect()});
    }
    return numbers;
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
    const QPointF handle[] = {{x - 5.0, double(top)}, {x + 6.0, double(top)}, {x + 0.5, top + 7.0}};
    p.drawPolygon(handle, 3);
}

void Timeline::refreshDescription()
{
    const quint64 key = pictureKey();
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
            if (bar.to < from || bar.from > to)
                continue;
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
            parts << QStringLiteral("Lastbilen var vid bom %1 %2, %3.")
                         .arg(bar.barrier)
                         .arg(when, state);
        }
    }
    return parts.join(QLatin1Char(' '));
}
