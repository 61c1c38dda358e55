#include "paper/timelinepainter.h"

#include "core/engine/barrierspans.h"
#include "core/engine/labelplacement.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtMath>

namespace timelinepainter {

namespace {

constexpr int labelPad = 8;
constexpr int rowGap = 4;

QString bandLabel(int which)
{
    return QStringLiteral("Bom %1").arg(which);
}

QString linesLabel()
{
    return QStringLiteral("Rader");
}

/// The closed phase: dark with lighter stripes like a lowered barrier. One tile, made once; a
/// pattern brush would be drawn anew on every fill.
const QBrush &closedBrush()
{
    static const QBrush brush = [] {
        constexpr int side = 8;
        QImage tile(side, side, QImage::Format_RGB32);
        tile.fill(closedColour());
        for (int i = 0; i < side; ++i)
            tile.setPixelColor(side - 1 - i, i, closedHatchColour());
        return QBrush(tile);
    }();
    return brush;
}

} // namespace

Rows rowsFor(const QFontMetrics &metrics, bool barrier1, bool barrier2)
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

int View::xOf(qint64 ms) const
{
    const qint64 dx = (ms - viewStart) / msPerPixel;
    return plotLeft() + int(std::clamp<qint64>(dx, -1000000, 1000000));
}

int View::startOf(int which) const
{
    // A run's own record says where its barriers started; before any run, the track does.
    const auto &s = record ? record->barrierStart : starts;
    return s[static_cast<size_t>(which - 1)];
}

QRect View::bandRect(int which) const
{
    const int top = which == 1 ? rows.band1Top : which == 2 ? rows.band2Top : -1;
    if (top < 0)
        return {};
    return {plotLeft(), top, plotWidth(), rows.bandHeight};
}

QRect View::linesRect() const
{
    return {plotLeft(), rows.linesTop, plotWidth(), rows.linesHeight};
}

const QStaticText &TextCache::get(const QString &text, const QFont &font)
{
    // Labels and line numbers come back page after page; laid out once, they draw fast.
    auto it = texts_.find(text);
    if (it == texts_.end()) {
        QStaticText t(text);
        t.setTextFormat(Qt::PlainText);
        t.prepare(QTransform(), font);
        it = texts_.insert(text, t);
    }
    return *it;
}

int labelEvery(const QFontMetrics &metrics, qint64 msPerPixel)
{
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("000 s")) + 16;
    for (const int step : {1, 2, 5, 10, 20, 30, 60, 120, 300, 600, 1200, 1800, 3600}) {
        if (step * 1000 / msPerPixel >= labelWidth)
            return step;
    }
    return 3600;
}

QList<std::pair<QString, QRect>> axisLabels(const View &view, TextCache &texts)
{
    QList<std::pair<QString, QRect>> labels;
    const int every = labelEvery(QFontMetrics(view.font), view.msPerPixel);
    const qint64 to = view.viewStart + view.visibleMs();
    const int right = view.plotLeft() + view.plotWidth();
    const qint64 first = (view.viewStart + 999) / 1000;
    for (qint64 s = first + (every - first % every) % every; s * 1000 <= to; s += every) {
        const QString label = QStringLiteral("%1 s").arg(s);
        const QSizeF size = texts.get(label, view.font).size();
        const int w = qCeil(size.width());
        const int h = qCeil(size.height());
        // Under its tick, moved in where the plot's edge would cut it.
        const int left = std::clamp(view.xOf(s * 1000) - w / 2, view.plotLeft() + 1, right - w - 1);
        if (left < view.plotLeft() + 1)
            continue; // narrower than the label
        labels.append(
            {label, QRect(left, view.rows.axisTop + (view.rows.axisHeight - 6 - h) / 2, w, h)});
    }
    return labels;
}

QList<RunStep> visibleSteps(const View &view)
{
    if (!view.record)
        return {};
    const qint64 from = view.viewStart;
    const qint64 to = view.viewStart + view.visibleMs() + view.msPerPixel;
    const QList<RunStep> &steps = view.record->steps;
    const auto first = std::lower_bound(steps.begin(), steps.end(), from - 2000,
                                        [](const RunStep &s, qint64 t) { return s.t0 < t; });
    QList<RunStep> visible;
    for (auto it = first; it != steps.end() && it->t0 <= to; ++it)
        visible << *it;
    return visible;
}

QList<std::pair<int, QRect>> lineNumbers(const View &view, TextCache &texts)
{
    // What the pupil looks for on the timeline: the line that failed and the pauses that wait
    // for a barrier.
    constexpr int failedLine = 2;
    constexpr int pauseLine = 1;
    const QList<RunStep> steps = visibleSteps(view);
    const Rows &rows = view.rows;
    QList<labelplacement::Label> wanted;
    for (const RunStep &step : steps) {
        const int x = view.xOf(step.t0);
        const QSizeF size = texts.get(QString::number(step.line + 1), view.font).size();
        const int w = qCeil(size.width());
        const int h = qCeil(size.height());
        // The number of a line at the run's start begins at its tick, clear of the labels.
        const int left = std::max(x - w / 2, std::min(x, view.plotLeft() + 1));
        const bool failed = step.endedBy == LineEnd::Crash ||
                            step.endedBy == LineEnd::RefusedLoad ||
                            step.endedBy == LineEnd::Unreadable;
        const int priority = failed ? failedLine : step.command == Command::Pause ? pauseLine : 0;
        wanted.append(
            {QRectF(left, rows.linesTop + 4 + (rows.linesHeight - 4 - h) / 2, w, h), priority});
    }
    const auto placed = labelplacement::place(wanted, {});
    QList<std::pair<int, QRect>> numbers;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (placed[i])
            numbers.append({steps[i].line, placed[i]->toRect()});
    }
    return numbers;
}

void paint(QPainter &p, const View &view, TextCache &texts)
{
    const Rows &rows = view.rows;
    const QFontMetrics fm(view.font);
    const QColor text = view.colours.text;
    const QColor faint = view.colours.faint;
    const int height = view.size.height();
    p.save();
    p.setFont(view.font);

    // The label column and the plot beside it.
    p.fillRect(QRect(QPoint(0, 0), view.size), view.colours.window);
    const QRect plot(view.plotLeft(), 0, view.plotWidth(), height);
    p.fillRect(plot, view.colours.base);
    p.setPen(faint);
    p.drawLine(plot.left(), 0, plot.left(), height - 1);

    p.setPen(text);
    const auto rowLabel = [&](const QString &label, int top, int h) {
        const QStaticText &t = texts.get(label, view.font);
        p.drawStaticText(QPointF(labelPad, top + (h - t.size().height()) / 2), t);
    };
    for (const int which : {1, 2}) {
        const QRect band = view.bandRect(which);
        if (!band.isEmpty())
            rowLabel(bandLabel(which), band.top(), band.height());
    }
    rowLabel(linesLabel(), rows.linesTop, rows.linesHeight);

    p.setClipRect(plot, Qt::IntersectClip);
    const qint64 from = view.viewStart;
    const qint64 to = view.viewStart + view.visibleMs() + view.msPerPixel;

    // The axis: a tick every second where they stand apart, a label every 1, 2, 5 … seconds
    // as they fit.
    const int axisBottom = rows.axisTop + rows.axisHeight;
    p.setPen(faint);
    p.drawLine(plot.left(), axisBottom, plot.right(), axisBottom);
    const int every = labelEvery(fm, view.msPerPixel);
    const int tickEvery = 1000 / view.msPerPixel >= 3 ? 1 : every;
    for (qint64 s = from / 1000 / tickEvery * tickEvery; s * 1000 <= to; s += tickEvery) {
        const int x = view.xOf(s * 1000);
        const bool labelled = s % every == 0;
        p.setPen(labelled ? text : faint);
        p.drawLine(x, axisBottom - (labelled ? 6 : 3), x, axisBottom);
    }
    p.setPen(text);
    for (const auto &[label, box] : axisLabels(view, texts))
        p.drawStaticText(box.topLeft(), texts.get(label, view.font));

    // The bands: open light, closed dark and hatched like a lowered barrier, so that they
    // differ in lightness and pattern as well as colour.
    for (const int which : {1, 2}) {
        const QRect band = view.bandRect(which);
        if (band.isEmpty())
            continue;
        for (const barrierspans::Span &s :
             barrierspans::spans(which, from, to, view.startOf(which))) {
            const QRect r(view.xOf(s.from), band.top(), view.xOf(s.to) - view.xOf(s.from),
                          band.height());
            if (s.open) {
                p.fillRect(r, openColour());
            } else {
                p.fillRect(r, closedBrush());
            }
        }
    }

    if (view.record) {
        // Where the truck stood on a barrier's ground, red where the barrier was closed: a bar
        // in the middle of the band, so the band's phase stays readable above and below it.
        for (const barrierspans::GroundBar &bar : barrierspans::groundBars(*view.record)) {
            const QRect band = view.bandRect(bar.barrier);
            if (band.isEmpty() || bar.to < from || bar.from > to)
                continue;
            const int h = band.height() / 2;
            const int top = band.top() + (band.height() - h) / 2;
            const int left = view.xOf(bar.from);
            const int right = std::max(view.xOf(bar.to), left + 5);
            p.fillRect(QRect(left - 1, top - 1, right - left + 2, h + 2), view.colours.base);
            for (const bool open : {true, false}) {
                for (const barrierspans::Span &part : bar.parts) {
                    if (part.open != open)
                        continue;
                    // A moment of no length, such as a crash, still shows as five pixels.
                    int a = view.xOf(part.from), b = view.xOf(part.to);
                    if (b - a < 5) {
                        a = std::min(a, right - 5);
                        b = a + 5;
                    }
                    p.fillRect(QRect(a, top, b - a, h),
                               open ? groundOpenColour() : groundClosedColour());
                }
            }
        }

        // The line marks: a tick at each line's start with its number, as the trail numbers
        // them.
        p.setPen(text);
        for (const RunStep &step : visibleSteps(view)) {
            const int x = view.xOf(step.t0);
            p.drawLine(x, rows.linesTop, x, rows.linesTop + 4);
        }
        for (const auto &[line, box] : lineNumbers(view, texts))
            p.drawStaticText(box.topLeft(), texts.get(QString::number(line + 1), view.font));
    }
    p.restore();
}

} // namespace timelinepainter
