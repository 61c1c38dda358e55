// The printed page of a run, read back from its PDF as a person reads it (the texts, searchable
// and in embedded fonts) and as it looks (the trail along the route, the ring at the crash).

#include "core/program/solutions.h"
#include "core/track/builtintrack.h"
#include "drive/headlessstage.h"
#include "paper/paperpainter.h"
#include "paper/runpage.h"
#include "paper/timelinepainter.h"
#include "paper/trailpainter.h"
#include "pdfreading.h"

#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");

/// A page of a run of `lines` on built-in track `number`, as the headless drive runs it.
RunPage pageOf(int number, const QStringList &lines)
{
    const auto read = builtintrack::read(number, dataDir);
    const TrackData track = std::get<TrackData>(read);
    HeadlessStage::Options options;
    options.dataDir = dataDir;
    HeadlessStage stage(options);
    EXPECT_FALSE(stage.setUpTrack(track, number));
    stage.setProgram(lines);
    stage.run();
    RunPage page;
    page.owner = u"Åsa Öberg 🦊"_s;
    page.date = QDate(2026, 12, 17);
    page.trackName = track.name;
    page.lines = lines;
    page.stars = 2;
    page.picture = track.picture;
    page.barrier1 = !track.barriers.isEmpty();
    page.barrier2 = track.barriers.size() > 1;
    page.record = stage.recorder().last();
    return page;
}

struct Printed
{
    QString pdf;
    runpage::Geometry geometry;
};

Printed print(const QTemporaryDir &dir, const RunPage &page)
{
    Printed out{dir.filePath(u"sida.pdf"_s), {}};
    QPdfWriter writer(out.pdf);
    PaperPainter::setUp(writer, page.trackName);
    PaperPainter paper(writer);
    out.geometry = runpage::paint(paper.painter(), paper.area(), page);
    EXPECT_TRUE(paper.end());
    return out;
}

constexpr int dpi = 144;

/// Where a point of the page (points inside the margins) is on its picture at `dpi`.
QPoint onImage(QPointF point)
{
    const double margin = PaperPainter::marginMm * 72 / 25.4;
    return ((point + QPointF(margin, margin)) * dpi / 72).toPoint();
}

} // namespace

TEST(RunPage, ReadsBackAsTextAndShowsTheTrailAndTheCrash)
{
    const QStringList lines{u"Kör framåt(100)"_s, u"Sväng vänster(90)"_s, u"Kör framåt(900)"_s};
    const RunPage page = pageOf(1, lines);
    ASSERT_EQ(page.record->outcome, RunOutcome::Crash);
    QTemporaryDir dir;
    const Printed printed = print(dir, page);

    const QString text = pdfreading::text(printed.pdf);
    for (const QString &wanted :
         {u"Åsa Öberg"_s, u"17 december 2026"_s, u"Bana 1"_s, u"★★☆"_s, u"1. Kör framåt(100)"_s,
          u"2. Sväng vänster(90)"_s, u"3. Kör framåt(900)"_s, runpage::sentence(page)})
        EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << " not in:\n"
                                           << text.toStdString();
    const auto fonts = pdfreading::fonts(printed.pdf);
    ASSERT_FALSE(fonts.isEmpty());
    for (const auto &font : fonts) {
        EXPECT_TRUE(font.embedded) << font.name.toStdString();
        EXPECT_TRUE(font.unicode) << font.name.toStdString();
    }
    // The fox, which the first font lacks, is drawn from the outline font, never as a box.
    // (Qt's PDF writer maps only characters of the Basic Multilingual Plane back to text, so a
    // search does not find the emoji itself.)
    EXPECT_TRUE(std::any_of(fonts.begin(), fonts.end(),
                            [](const auto &f) { return f.name.contains(u"Symbola"_s); }));

    const QImage image = pdfreading::picture(printed.pdf, 1, dpi);
    ASSERT_FALSE(image.isNull());
    const runpage::Geometry &g = printed.geometry;
    const auto at = [&](QPointF picturePoint) {
        return onImage(g.picture.topLeft() + picturePoint * g.scale);
    };
    int checked = 0;
    for (const RunStep &step : page.record->steps) {
        const auto stretch = trailpainter::stretchOf(step);
        if (!stretch || stretch->length() < 60)
            continue;
        for (const double along : {0.3, 0.6}) {
            EXPECT_TRUE(pdfreading::colourNear(image, at(stretch->pointAt(along)),
                                               trailpainter::trailColour()))
                << "line " << step.line + 1 << " at " << along;
            ++checked;
        }
    }
    EXPECT_GE(checked, 2);
    const QRectF ring = *trailpainter::crashRect(*page.record);
    const double radius = ring.width() / 2 - 4;
    for (const QPointF side :
         {QPointF(radius, 0), QPointF(-radius, 0), QPointF(0, radius), QPointF(0, -radius)})
        EXPECT_TRUE(
            pdfreading::colourNear(image, at(ring.center() + side), trailpainter::crashColour()));
    // Off the trail, the track's own picture.
    EXPECT_FALSE(pdfreading::colourNear(image, at(QPointF(3, 3)), trailpainter::crashColour()));
}

TEST(RunPage, ABarrierTrackHasItsTimelineUnderThePicture)
{
    const RunPage barrier = pageOf(7, solutions::forTrack(7));
    const RunPage plain = pageOf(1, solutions::forTrack(1));
    QTemporaryDir dir;
    const Printed printed = print(dir, barrier);
    const runpage::Geometry &g = printed.geometry;
    ASSERT_FALSE(g.timeline.isEmpty());
    EXPECT_GE(g.timeline.top(), g.picture.bottom());
    const QString text = pdfreading::text(printed.pdf);
    EXPECT_TRUE(text.contains(u"Bom 1"_s) && text.contains(u"Lastbilen kom i mål."_s))
        << text.toStdString();
    // The band shows an open stretch somewhere along its row.
    const QImage image = pdfreading::picture(printed.pdf, 1, dpi);
    bool open = false;
    for (double x = g.timeline.left(); x < g.timeline.right() && !open; x += 4)
        for (double y = g.timeline.top(); y < g.timeline.bottom() && !open; y += 2)
            open = pdfreading::colourNear(image, onImage({x, y}), timelinepainter::openColour(), 0,
                                          12);
    EXPECT_TRUE(open);

    const Printed other = print(dir, plain);
    EXPECT_TRUE(other.geometry.timeline.isEmpty());
    EXPECT_FALSE(pdfreading::text(other.pdf).contains(u"Bom 1"_s));
}

// The barriers stand on the page's picture as in the window: a turned one across its middle.
TEST(RunPage, ABarrierIsDrawnOnThePictureTurnedWhereTheTrackTurnsIt)
{
    TrackData track = std::get<TrackData>(builtintrack::read(7, dataDir));
    ASSERT_FALSE(track.barriers.isEmpty());
    track.picture.fill(Qt::white); // a blank scene: only the barrier draws on it
    const QRect plainRect(track.barriers[0].corner, QSize(209, 33));
    // The drawn barrier's box, in picture pixels.
    const auto drawnBox = [&](bool turned) {
        track.barriers[0].turned = turned;
        RunPage page;
        page.trackName = u"Bana 7"_s;
        page.picture = track.picture;
        page.barriers = runpage::barriersOf(track, std::nullopt, dataDir);
        EXPECT_EQ(page.barriers.size(), 1);
        EXPECT_EQ(page.barriers.value(0).rect,
                  turned ? QRect(plainRect.topLeft() + QPoint(88, -88), QSize(33, 209))
                         : plainRect);
        QImage sheet(1400, 2000, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        const runpage::Geometry g = runpage::paint(p, QRectF(0, 0, 1400, 2000), page);
        p.end();
        const QRect inside = g.picture.toRect().adjusted(3, 3, -3, -3);
        QRect box;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (sheet.pixel(x, y) != qRgb(255, 255, 255))
                    box |= QRect(x, y, 1, 1);
        return QRectF((box.left() - g.picture.left()) / g.scale,
                      (box.top() - g.picture.top()) / g.scale, box.width() / g.scale,
                      box.height() / g.scale);
    };
    const QRectF plain = drawnBox(false);
    const QRectF turned = drawnBox(true);
    ASSERT_GT(plain.width(), 20);
    EXPECT_GT(plain.width(), plain.height());
    EXPECT_NEAR(turned.width(), plain.height(), 3);
    EXPECT_NEAR(turned.height(), plain.width(), 3);
    EXPECT_TRUE(QRectF(plainRect).adjusted(-2, -2, 2, 2).contains(plain));
}

TEST(RunPage, AListLongerThanThePageIsCountedOnTheOnePage)
{
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines << u"Kör framåt(1)"_s;
    const RunPage page = pageOf(1, lines);
    QTemporaryDir dir;
    const Printed printed = print(dir, page);
    EXPECT_EQ(pdfreading::pages(printed.pdf), 1);
    const QString text = pdfreading::text(printed.pdf);
    EXPECT_TRUE(text.contains(u"1. Kör framåt(1)"_s));
    EXPECT_TRUE(text.contains(u"rader till"_s)) << text.toStdString();

    // The lines shown, 1 to N without a gap, and the ones counted add up to the whole list. The
    // page of the first line's run: driving a thousand turns would only cost time here.
    for (const int length : {400, 1000}) {
        SCOPED_TRACE(length);
        QStringList list;
        for (int i = 0; i < length; ++i)
            list << u"Sväng höger(%1)"_s.arg(i % 360);
        RunPage long_ = pageOf(1, list.mid(0, 1));
        long_.lines = list;
        const QString read = pdfreading::text(print(dir, long_).pdf);
        QList<int> shown;
        for (const auto &m : QRegularExpression(u"(\\d+)\\. Sväng"_s).globalMatch(read))
            shown << m.captured(1).toInt();
        std::sort(shown.begin(), shown.end());
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.front(), 1);
        EXPECT_EQ(shown.back(), shown.size()) << "no line left out or shown twice";
        const auto left = QRegularExpression(u"… och (\\d+) rader till"_s).match(read);
        ASSERT_TRUE(left.hasMatch()) << read.toStdString();
        EXPECT_EQ(shown.size() + left.captured(1).toInt(), length);
    }
}

// A track file's picture kept smaller for paper (OwnTrackPictures) is drawn over the place of the
// whole picture, and the trail, in the track's pixels, lies where it would on the whole one.
TEST(RunPage, APictureKeptSmallerIsDrawnAtTheTracksSize)
{
    const QStringList lines{u"Kör framåt(100)"_s, u"Sväng vänster(90)"_s, u"Kör framåt(900)"_s};
    const RunPage whole = pageOf(1, lines);
    RunPage small = whole;
    small.picture = whole.picture.scaled(whole.picture.size() / 2);
    small.picture.setDevicePixelRatio(double(small.picture.width()) / whole.picture.width());
    QTemporaryDir dir;
    const Printed big = print(dir, whole);
    const Printed printed = print(dir, small);
    EXPECT_EQ(printed.geometry.picture, big.geometry.picture);
    EXPECT_DOUBLE_EQ(printed.geometry.scale, big.geometry.scale);

    const QImage image = pdfreading::picture(printed.pdf, 1, dpi);
    const runpage::Geometry &g = printed.geometry;
    const auto at = [&](QPointF picturePoint) {
        return onImage(g.picture.topLeft() + picturePoint * g.scale);
    };
    // The picture's far corner is the track's, not the white of the paper.
    const QSizeF size = whole.picture.size();
    const QColor corner = whole.picture.pixelColor(int(size.width()) - 6, int(size.height()) - 6);
    EXPECT_TRUE(pdfreading::colourNear(image, at({size.width() - 6, size.height() - 6}), corner));
    const QRectF ring = *trailpainter::crashRect(*whole.record);
    EXPECT_TRUE(pdfreading::colourNear(image, at(ring.center() + QPointF(ring.width() / 2 - 4, 0)),
                                       trailpainter::crashColour()));
}
