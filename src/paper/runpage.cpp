/*
 * Lays out one printed page from top to bottom: header, title with stars, track picture or note,
 * timeline, sentence and program list. paint() carries a running y from part to part and budgets
 * the picture's height beforehand, so that the parts below it get room. The helpers draw in
 * points, except inside paintPicture(), which switches to the track's pixels. barriersOf()
 * prepares the barrier images separately, for the caller to put in the page before painting.
 */
#include "paper/runpage.h"

#include "core/engine/runstory.h"
#include "core/track/barrier.h"
#include "core/track/barrierlook.h"
#include "core/track/picturereader.h"
#include "paper/paperfont.h"
#include "paper/timelinepainter.h"
#include "paper/trailpainter.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <cmath>

namespace runpage {

namespace {

const QColor ink(0x20, 0x20, 0x20);
const QColor starColour(0xc8, 0x96, 0x00);

constexpr double listShare = 0.3; // of the area's height, the most the list keeps below the picture
constexpr double listColumn = 170; // the narrowest column of the list

/// Draws `text` at the top-left of `box` in `font`; returns the height taken.
double drawTextIn(QPainter &p, const QRectF &box, const QString &text, const QFont &font,
                  int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap)
{
    // The font stays set on the painter afterwards, so code that draws next has to set its own.
    p.setFont(font);
    QRectF used;
    p.drawText(box, flags, text, &used);
    return used.height();
}

void paintPicture(QPainter &p, const QRectF &at, double scale, const RunPage &page)
{
    p.save();
    // From here to the restore one unit is one track pixel, so barriers and trail can use their
    // own coordinates unchanged. The clip keeps them inside the picture.
    p.translate(at.topLeft());
    p.scale(scale, scale);
    // In the track's pixels, also where the picture is kept smaller for paper.
    const QRectF picture(QPointF(0, 0), page.picture.deviceIndependentSize());
    p.setClipRect(picture, Qt::IntersectClip);
    p.drawImage(picture, page.picture);
    for (const PageBarrier &b : page.barriers)
        p.drawImage(b.rect.topLeft(), b.picture);
    if (page.record) {
        p.setRenderHint(QPainter::Antialiasing);
        // The crash ring's place is given to the label layout as an obstacle, because the ring
        // itself is painted last and would otherwise cover a label.
        QList<QRectF> obstacles;
        if (const auto crash = trailpainter::crashRect(*page.record))
            obstacles << *crash;
        const trailpainter::Layout labels = trailpainter::layout(*page.record, obstacles, picture);
        trailpainter::paint(p, *page.record, trailpainter::Look{}, labels);
        trailpainter::paintCrash(p, *page.record);
    }
    p.restore();
    // Drawn after the restore, so the frame is half a point wide at any picture scale and the clip
    // does not cut its outer half.
    p.setPen(QPen(ink, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(at);
}

double paintTimeline(QPainter &p, const QRectF &at, const RunPage &page)
{
    timelinepainter::View view;
    view.font = paperfont::font(8);
    view.rows = timelinepainter::rowsFor(QFontMetrics(view.font), page.barrier1, page.barrier2);
    view.size = QSize(int(at.width()), view.rows.height);
    view.colours = {QColor(0xee, 0xee, 0xee), Qt::white, ink, QColor(0xa0, 0xa0, 0xa0)};
    view.barrier1 = page.barrier1;
    view.barrier2 = page.barrier2;
    // A pointer into `page`, not a copy: the view may not outlive it.
    view.record = page.record ? &*page.record : nullptr;
    if (view.record)
        view.starts = view.record->barrierStart;
    // The whole run on the line, a second beyond its end; a whole round of the barriers when
    // there is no run.
    const qint64 end =
        view.record && !view.record->steps.isEmpty() ? view.record->steps.last().t1 : 13000;
    const qint64 shown = std::max<qint64>(end + 1000, 13000);
    // Rounded up so that the whole span fits. With 21000 ms on a plot 450 wide this gives 47 ms
    // per pixel, which covers 21150 ms; rounding down to 46 would cover only 20700 and cut off the
    // end.
    view.msPerPixel =
        std::max<qint64>(1, (shown + view.plotWidth() - 1) / std::max(1, view.plotWidth()));
    timelinepainter::TextCache texts;
    p.save();
    p.translate(at.topLeft());
    timelinepainter::paint(p, view, texts);
    p.restore();
    return view.rows.height;
}

void paintList(QPainter &p, const QRectF &box, const QStringList &lines)
{
    const QFont font = paperfont::font(10);
    const QFontMetricsF fm(font);
    p.setFont(font);
    p.setPen(ink);
    const double lineHeight = fm.height() + 1;
    // At least one row, also in a box lower than a line, since the row count is a divisor below.
    const int rows = std::max(1, int(box.height() / lineHeight));
    QStringList items;
    for (qsizetype i = 0; i < lines.size(); ++i)
        items << QStringLiteral("%1. %2").arg(i + 1).arg(lines[i]);
    double widest = listColumn;
    for (const QString &item : items)
        widest = std::max(widest, fm.horizontalAdvance(item) + 12);
    // The widest item decides how many columns fit: in a box 510 wide, a widest item of 170 gives
    // three columns and one of 200 gives two. An item wider than the box is counted as the box's
    // width, which gives one column, and is shortened when drawn.
    const int columns = std::max(1, int(box.width() / std::min(widest, box.width())));
    const qsizetype room = qsizetype(rows) * columns;
    if (items.size() > room) {
        // What does not fit is counted, never cut off without a word.
        const qsizetype left = items.size() - (room - 1);
        items.resize(room - 1);
        items << QStringLiteral("… och %1 rader till").arg(left);
    }
    const double columnWidth = box.width() / columns;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Filled column by column: with 10 rows, item 12 (counted from 0) lands in column 1, row
        // 2.
        const double x = box.left() + double(i / rows) * columnWidth;
        const double y = box.top() + double(i % rows) * lineHeight;
        const QString shown = fm.elidedText(items[i], Qt::ElideRight, columnWidth - 8);
        // drawText() at a point takes the baseline, so the ascent is added to the row's top.
        p.drawText(QPointF(x, y + fm.ascent()), shown);
    }
}

} // namespace

QList<PageBarrier> barriersOf(const TrackData &track, const std::optional<RunRecord> &record,
                              const QString &dataDir)
{
    QList<PageBarrier> out;
    // Without a run, or with one that has no steps, time 0 shows the barriers as they stand at the
    // start.
    const qint64 end = record && !record->steps.isEmpty() ? record->steps.last().t1 : 0;
    const std::optional<RunEvent> crash = record ? runstory::crashOf(*record) : std::nullopt;
    for (qsizetype i = 0; i < track.barriers.size() && i < 2; ++i) {
        const int which = int(i) + 1;
        // The run's own recorded start place goes before the track's, so the picture agrees with
        // what happened in that run.
        const int place = record ? record->barrierStart[size_t(i)] : track.barriers[i].phase;
        const probes::CrashKind into =
            which == 1 ? probes::CrashKind::Barrier1 : probes::CrashKind::Barrier2;
        // Only the barrier that was hit is frozen at the moment of the crash; the other one is
        // shown at the end of the run's last step.
        const std::optional<qint64> frozen =
            crash && crash->what == into ? std::optional<qint64>(crash->t) : std::nullopt;
        const int phase = barrier::phaseAt(barrier::atPlaceInCycle(place), end, frozen).phase;
        auto frame = picturereader::read(dataDir + barrier::frameName(phase));
        // read() gives a variant, and anything but an image in it means no frame to draw.
        if (const QImage *image = std::get_if<QImage>(&frame))
            out.append({barrierlook::drawnRect(track.barriers[i], image->size()),
                        barrierlook::drawnFrame(*image, track.barriers[i].turned)});
    }
    return out;
}

QString sentence(const RunPage &page)
{
    if (!page.record)
        return page.lines.isEmpty() ? QStringLiteral("Ingen lista är sparad för banan.")
                                    : QStringLiteral("Listan har inte körts.");
    // An empty end text is taken as a run that reached the goal.
    const QString told = runstory::endText(*page.record);
    return told.isEmpty() ? QStringLiteral("Lastbilen kom i mål.") : told;
}

QString starText(int stars)
{
    // Clamped so that the text is three characters long: 2 gives "★★☆", and a stored 5 gives three
    // filled stars, not five.
    stars = std::clamp(stars, 0, 3);
    return QString(stars, QChar(0x2605)) + QString(3 - stars, QChar(0x2606));
}

QString swedishDate(const QDate &date)
{
    // A fixed locale, so the month's name is Swedish whatever the system's language is.
    static const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    return swedish.toString(date, QStringLiteral("d MMMM yyyy"));
}

Geometry paint(QPainter &p, const QRectF &area, const RunPage &page)
{
    Geometry g;
    // Pairs with the restore at the end, so the caller gets its pen and font back.
    p.save();
    p.setPen(ink);
    double y = area.top();

    // The owner and the date.
    const QFont small = paperfont::font(10);
    const double headerHeight = QFontMetricsF(small).height();
    p.setFont(small);
    p.drawText(QRectF(area.left(), y, area.width() * 0.7, headerHeight),
               Qt::AlignLeft | Qt::AlignVCenter, page.owner);
    // Spans the same row as the owner but is aligned right; the owner's box stops at 70 percent of
    // the width to leave the date its space.
    p.drawText(QRectF(area.left(), y, area.width(), headerHeight),
               Qt::AlignRight | Qt::AlignVCenter, swedishDate(page.date));
    y += headerHeight + 8;

    // The track and its stars.
    const QFont title = paperfont::font(18, true);
    const double titleHeight = QFontMetricsF(title).height();
    p.setFont(title);
    p.drawText(QRectF(area.left(), y, area.width() * 0.7, titleHeight),
               Qt::AlignLeft | Qt::AlignVCenter, page.trackName);
    p.setPen(starColour);
    p.drawText(QRectF(area.left(), y, area.width(), titleHeight), Qt::AlignRight | Qt::AlignVCenter,
               starText(page.stars));
    p.setPen(ink);
    y += titleHeight + 8;

    // The track with the run's trail, as large as fits.
    if (!page.picture.isNull()) {
        // Below the picture: the timeline, the sentence, the heading and the list, as much of
        // it as it needs up to its share of the page.
        const double lineHeight = QFontMetricsF(paperfont::font(10)).height() + 1;
        const double timeline = page.barrier1 || page.barrier2 ? 90 : 0;
        const double list =
            std::min(area.height() * listShare,
                     double(std::max<qsizetype>(page.lines.size(), 1)) * lineHeight);
        // The 90 and 70 are reserves for what is painted later, not measured heights. On an area
        // 750 high with y at 50, a timeline and 10 lines of 13 points, the picture gets 750 - 50 -
        // 6 - 90 - 70 - 130 = 404. It is given at least 30 percent of the area, even when that
        // leaves less for the list.
        const double room =
            std::max(area.height() * 0.3, area.bottom() - y - 6 - timeline - 70 - list);
        const QSizeF size = page.picture.deviceIndependentSize();
        // The tighter direction decides, which keeps the proportions: a 1000 × 500 picture in 510
        // × 404 gets min(0.51, 0.808) = 0.51 and becomes 510 × 255.
        g.scale = std::min(area.width() / size.width(), room / size.height());
        g.picture = QRectF(area.left(), y, size.width() * g.scale, size.height() * g.scale);
        paintPicture(p, g.picture, g.scale, page);
        y = g.picture.bottom() + 6;
    } else if (!page.note.isEmpty()) {
        y += drawTextIn(p, QRectF(area.left(), y, area.width(), area.bottom() - y), page.note,
                        paperfont::font(10)) +
             6;
    }

    // On a barrier track, the run against the barriers' rhythm.
    if (page.barrier1 || page.barrier2) {
        const double top = y;
        // The height of 0 is harmless: paintTimeline() uses only the corner and the width, and
        // returns the height its rows take.
        y += paintTimeline(p, QRectF(area.left(), y, area.width(), 0), page);
        g.timeline = QRectF(area.left(), top, area.width(), y - top);
        y += 6;
    }

    p.setPen(ink);
    y += drawTextIn(p, QRectF(area.left(), y, area.width(), area.bottom() - y), sentence(page),
                    paperfont::font(11)) +
         10;

    const double headingHeight =
        drawTextIn(p, QRectF(area.left(), y, area.width(), 40), QStringLiteral("Programmet"),
                   paperfont::font(11, true));
    y += headingHeight + 4;
    if (page.lines.isEmpty()) {
        drawTextIn(p, QRectF(area.left(), y, area.width(), 40), QStringLiteral("(inga rader)"),
                   paperfont::font(10));
    } else {
        // The list gets what is really left below the heading, which can differ from the share
        // reserved above; paintList() fits its rows to it.
        paintList(p, QRectF(area.left(), y, area.width(), std::max(0.0, area.bottom() - y)),
                  page.lines);
    }
    p.restore();
    return g;
}

} // namespace runpage
