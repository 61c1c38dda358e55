/*
 * Drives the stored lists of a folder of pupils' files and turns the results into a class table
 * followed by one page per run. collect does the work for one file and can run on any thread; what
 * the files have in common, the built-in tracks, the track file pictures and the shelf, is passed
 * in and shared. Painting starts only when every file is collected, because the table's columns
 * and legends depend on the whole class. write does all this in one blocking call, while
 * ClassReport spreads it over a thread pool and turns of the event loop. There a generation number
 * ties each job and timer to its report, so that leftovers of a cancelled one are ignored.
 */
#include "paper/classreport.h"

#include "core/state/workspace.h"
#include "core/track/builtintrack.h"
#include "drive/classtable.h"
#include "drive/coursetable.h"
#include "paper/paperfont.h"
#include "paper/paperpainter.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMutex>
#include <QPagedPaintDevice>
#include <QRunnable>
#include <QTimer>
#include <algorithm>

namespace classreport {

namespace {

const QColor ink(0x20, 0x20, 0x20);
const QColor rule(0xb0, 0xb0, 0xb0);
const QString failedSign = QStringLiteral("✗");

// A cache the caller has set is kept. The options hold it by shared pointer, so copies made after
// this call all use the same one.
HeadlessStage::Options withPictures(HeadlessStage::Options options)
{
    if (!options.pictures)
        options.pictures = std::make_shared<PictureCache>();
    return options;
}

/// The options of one report: every file's work on track files found on one shelf, read anew
/// for the report (a teacher may have added a track file since the last).
HeadlessStage::Options withTrackFiles(HeadlessStage::Options options)
{
    // Replaces a shelf already in the options, so this belongs once at the start of a report and
    // not once per file.
    options.trackFiles = filecheck::shelfFor(options);
    return options;
}

/// The table's cell of a track: the stored stars, ✗ where the list does not reach the goal.
QString cell(const FileCheck::Track &t)
{
    // Zero stars start as an empty text, so a failing list without stars shows ✗ alone and not
    // "0✗". With 3 stored stars and a failing list the cell is "3✗"; a list that reaches the goal
    // with no stars gives "0", and no list and no stars give "–".
    QString text = t.storedStars > 0 ? QString::number(t.storedStars) : QString();
    if (t.hasList() && !t.reachesGoal())
        text += failedSign;
    if (text.isEmpty())
        text = t.hasList() ? QStringLiteral("0") : QStringLiteral("–");
    // Added after the fallback above, so a track without a list can still carry these signs behind
    // its "–".
    if (t.trackChanged)
        text += classtable::changedSign();
    if (t.hintsOpened > 0) // the rungs of the track's hints the pupil opened
        text += classtable::hintsSign(t.hintsOpened);
    return text;
}

/// Draws the rows of text, going on to a new page where the area ends.
class Flow
{
public:
    // Keeps a reference, so the PaperPainter must outlive the Flow. Painting starts at the top of
    // the page that is current now.
    Flow(PaperPainter &paper) : paper_(paper), y_(paper.area().top()) {}

    QPainter &painter() { return paper_.painter(); }
    QRectF area() const { return paper_.area(); }
    double y() const { return y_; }
    /// Room for `height` more: a new page when it is not there.
    void need(double height)
    {
        // The order of the tests matters: newPage() is called only when the block does not fit and
        // something is already above it. A block taller than a whole page is therefore drawn from
        // the top of one instead of leaving an empty page before it. If no new page can be had, y_
        // stays where it is.
        if (y_ + height > area().bottom() && y_ > area().top() && paper_.newPage())
            y_ = area().top();
    }
    void advance(double by) { y_ += by; }
    /// A paragraph the width of the area.
    void paragraph(const QString &text, const QFont &font, double after = 4)
    {
        // Only the width matters for the wrapping. The height the wrapped text really takes is
        // measured first, so that need() can change page before anything is drawn.
        const QRectF box(area().left(), 0, area().width(), area().height());
        const QRectF used = QFontMetricsF(font).boundingRect(
            box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        need(used.height());
        painter().setFont(font);
        painter().setPen(ink);
        painter().drawText(QRectF(area().left(), y_, area().width(), used.height() + 2),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        y_ += used.height() + after;
    }

private:
    PaperPainter &paper_;
    double y_;
};

/// The page of the work on a track file's track, in own slot `slot`: the track file's picture
/// with the run, or the list alone where the track file is missing.
RunPage ownPage(const programfile::Content &content, int slot, const DriveResult &result,
                const QString &path, TrackShelf &shelf, OwnTrackPictures &pictures,
                const QDate &date, const QString &dataDir)
{
    // `slot` must be the number of an own slot, as collect checks before calling; ownIndex() then
    // gives the place in work.own.
    const OwnTrackWork &work = content.work.own.at(TrackSlot::fromNumber(slot).ownIndex());
    RunPage page;
    page.owner = content.owner;
    page.date = date;
    page.trackName = result.trackName.value_or(work.name);
    page.lines = work.list;
    page.stars = work.result.STARS;
    // Returns before the picture and the record are set, so the page is left with the list, the
    // stars and this note.
    if (result.trackMissing) {
        page.note = QStringLiteral("bana saknas: banfilen finns inte i mappen.");
        return page;
    }
    // The picture comes from the class's shared store, but the barriers are worked out for each
    // page from this run's record. If the picture cannot be read, the record is still set below.
    if (const auto track = pictures.get(shelf, path, work.id)) {
        page.picture = track->picture;
        page.barrier1 = track->barrier1;
        page.barrier2 = track->barrier2;
        page.barriers = runpage::barriersOf(track->rules, result.record, dataDir);
    } else {
        page.note = QStringLiteral("Banans bild kunde inte läsas.");
    }
    page.record = result.record;
    return page;
}

} // namespace

Tracks readTracks(const QString &dataDir)
{
    Tracks t;
    for (int n = 1; n <= 10; ++n) {
        auto read = builtintrack::read(n, dataDir);
        // A read gives either the track or a text saying why not. On failure the track stays
        // default-made, without a picture, and the text ends up as the note on the pages collect
        // makes for it. Track n is at index n - 1 in both arrays.
        if (auto *track = std::get_if<TrackData>(&read))
            t.tracks[size_t(n - 1)] = std::move(*track);
        else
            t.problems[size_t(n - 1)] = std::get<QString>(read);
    }
    return t;
}

std::optional<OwnTrackPictures::Track>
OwnTrackPictures::get(TrackShelf &shelf, const QString &programPath, const QString &identity)
{
    // Held during the read and the scaling too. Drives that ask for the same track at once wait
    // for the first one and then find it in the hash, instead of each decoding it.
    QMutexLocker lock(&mutex_);
    // The identity alone is the key: once a track is stored, `programPath` and `shelf` play no
    // part for later files. A failed read is not stored, so the next page that needs the track
    // tries again.
    if (const auto it = tracks_.constFind(identity); it != tracks_.constEnd())
        return *it;
    const auto read = shelf.find(programPath, identity, trackfile::Decode::All);
    if (!read)
        return std::nullopt;
    Track track;
    track.picture = read->picture;
    const QSize size = track.picture.size();
    if (std::max(size.width(), size.height()) > maxSide) {
        // Drawn at the track's size all the same: the trail is in the track's pixels.
        track.picture =
            track.picture.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // A 4096 × 3072 picture becomes 2048 × 1536 with ratio 2048 / 4096 = 0.5, and its device
        // independent size is 4096 × 3072 again. Without the ratio the trail would be drawn at
        // twice the picture's scale.
        track.picture.setDevicePixelRatio(double(track.picture.width()) / size.width());
    }
    track.barrier1 = !read->barriers.isEmpty();
    track.barrier2 = read->barriers.size() > 1;
    track.rules = *read;
    // QImage shares its pixels between copies, so these would keep the full-size picture and mask
    // in memory for as long as the store lives.
    track.rules.picture = QImage();
    track.rules.mask = QImage();
    tracks_.insert(identity, track);
    return track;
}

PupilWork collect(const QString &path, const HeadlessStage::Options &options, const Tracks &tracks,
                  const QDate &date, const std::function<bool()> &cancelled)
{
    PupilWork work;
    HeadlessStage::Options o = options;
    // The pages draw the run from result.record, so recording is switched on whatever the caller's
    // options say.
    o.record = true;
    // Only for a caller that brings no shelf. write and ClassReport set one beforehand, so that
    // the whole class shares it.
    if (!o.trackFiles)
        o.trackFiles = filecheck::shelfFor(o);
    // Each page under its track: the number of a built-in one, the id of a track file's.
    QList<std::pair<QString, RunPage>> pages;
    // The callback makes a page from each result that check hands it, while the file's content is
    // at hand. The pages are first gathered in the order of these calls.
    work.check = filecheck::check(
        path, o, cancelled,
        [&](const programfile::Content &content, int n, const DriveResult &result) {
            if (const TrackSlot slot = TrackSlot::fromNumber(n); slot.isOwn()) {
                pages.append({content.work.own.at(slot.ownIndex()).id,
                              ownPage(content, n, result, path, *o.trackFiles, *tracks.own, date,
                                      o.dataDir)});
                return;
            }
            // Mind the two ways of counting: the tracks and their problems are indexed from 0, the
            // pupil's lists and RESARR by the track number itself. For track 3 that is tracks[2]
            // but lists[3].
            const TrackData &track = tracks.tracks[size_t(n - 1)];
            RunPage page;
            page.owner = content.owner;
            page.date = date;
            page.trackName = QStringLiteral("Bana %1").arg(n);
            page.lines = content.work.lists[size_t(n)];
            page.stars = content.work.RESARR[size_t(n)].STARS;
            page.picture = track.picture;
            page.note = tracks.problems[size_t(n - 1)];
            page.barrier1 = !track.barriers.isEmpty();
            page.barrier2 = track.barriers.size() > 1;
            page.record = result.record;
            page.barriers = runpage::barriersOf(track, page.record, o.dataDir);
            pages.append({QString::number(n), page});
        });
    // The pages are moved out, so the gathered list is not to be used after this.
    if (!o.course) {
        for (auto &p : pages)
            work.pages << std::move(p.second);
        return work;
    }
    // Through a course: its tracks' pages in its order, as its table shows them.
    for (const CourseTrack &t : o.course->tracks) {
        // The same keys as the pages were gathered under. With pages for 2, 3 and 7 and a course
        // of 7 then 2, the result is 7, 2; the page for track 3 is left out.
        const QString key = t.isBuiltin() ? QString::number(t.builtin) : t.identity;
        for (auto &p : pages)
            if (p.first == key)
                work.pages << std::move(p.second);
    }
    return work;
}

void paintTable(PaperPainter &paper, const QString &folder, const std::vector<PupilWork> &class_,
                const QDate &date, const Course *course)
{
    Flow flow(paper);
    QPainter &p = flow.painter();
    const QRectF area = flow.area();

    const QFont small = paperfont::font(10);
    p.setFont(small);
    p.setPen(ink);
    const double smallHeight = QFontMetricsF(small).height();
    // The date is drawn without moving y, so the heading below starts at the same height, with the
    // date to its right.
    p.drawText(QRectF(area.left(), flow.y(), area.width(), smallHeight),
               Qt::AlignRight | Qt::AlignVCenter, runpage::swedishDate(date));
    flow.paragraph(QStringLiteral("Klassöversikt"), paperfont::font(18, true), 2);
    flow.paragraph(QDir::toNativeSeparators(folder), small, 10);

    // Columns: file, owner, the ten tracks, one for each track of track files ("E1" …, named
    // under the table), the total. Through a course: its tracks in its order (numbered, named
    // under the table), "klara" and "längst", the course's stars.
    std::vector<FileCheck> checks;
    for (const PupilWork &w : class_)
        checks.push_back(w.check);
    // Empty through a course, where the tracks of track files stand among the course's own
    // columns. The loops over `own` further down then add nothing.
    const QList<classtable::OwnColumn> own =
        course ? QList<classtable::OwnColumn>() : classtable::ownColumns(checks);
    const qsizetype trackColumns = course ? course->tracks.size() : 10 + own.size();
    const QFont cellFont = paperfont::font(9);
    const QFont headFont = paperfont::font(9, true);
    const QFontMetricsF fm(cellFont);
    const double reachedWidth = course ? 36 : 0;
    const double furthestWidth = course ? 80 : 0;
    const double totalWidth = 50;
    // Forty tracks of a course share what the names leave.
    const double trackWidth =
        std::min(26.0, area.width() * 0.6 / double(std::max<qsizetype>(trackColumns, 1)));
    // What the fixed columns leave goes to file and owner. On an area 500 wide without a course,
    // 12 track columns get min(26, 300 / 12) = 25 each, which leaves 500 - 300 - 50 = 150 for
    // text: 67.5 and 82.5. The lower limit of 1 above keeps a course without tracks from dividing
    // by zero.
    const double textWidth = area.width() - double(trackColumns) * trackWidth - reachedWidth -
                             furthestWidth - totalWidth;
    QList<double> widths{textWidth * 0.45, textWidth * 0.55};
    widths.append(QList<double>(trackColumns, trackWidth));
    if (course)
        widths << reachedWidth << furthestWidth;
    widths << totalWidth;
    // A row of `lines` lines of text.
    const auto row = [&](const QStringList &cells, const QFont &font, int lines = 1) {
        const double rowHeight = fm.height() * lines + 5;
        // Must come before flow.y() is read, since it may move the row to the top of a new page.
        // The heading row is not repeated there.
        flow.need(rowHeight);
        // Font and pen are set for every row, because the paragraphs and the line under the
        // previous row leave others in the same painter.
        p.setFont(font);
        p.setPen(ink);
        double x = area.left();
        // Bounded by both lists, so a row with fewer cells than columns leaves the last columns
        // blank.
        for (qsizetype i = 0; i < cells.size() && i < widths.size(); ++i) {
            const double w = widths[i];
            const Qt::Alignment align = i < 2 ? Qt::AlignLeft : Qt::AlignHCenter;
            // Eliding works on a single line, so each line of a cell is shortened by itself and
            // then joined again.
            QStringList parts = cells[i].split(QLatin1Char('\n'));
            for (QString &part : parts)
                part = QFontMetricsF(font).elidedText(part, Qt::ElideRight, w - 6);
            const QString shown = parts.join(QLatin1Char('\n'));
            p.drawText(QRectF(x + 3, flow.y(), w - 6, rowHeight), align | Qt::AlignVCenter, shown);
            x += w;
        }
        p.setPen(QPen(rule, 0.5));
        p.drawLine(QPointF(area.left(), flow.y() + rowHeight),
                   QPointF(area.right(), flow.y() + rowHeight));
        flow.advance(rowHeight);
    };
    QStringList head{QStringLiteral("Fil"), QStringLiteral("Ägare")};
    if (course) {
        for (qsizetype i = 0; i < trackColumns; ++i)
            head << QString::number(i + 1);
        head << QStringLiteral("klara") << QStringLiteral("längst");
    } else {
        for (int n = 1; n <= 10; ++n)
            head << QString::number(n);
        for (qsizetype i = 0; i < own.size(); ++i)
            head << QStringLiteral("E%1").arg(i + 1);
    }
    head << QStringLiteral("Summa");
    row(head, headFont);
    for (const PupilWork &w : class_) {
        const FileCheck &c = w.check;
        QStringList cells{c.fileName, c.owner};
        // An unreadable file still gets its row: empty cells and "–" as its total. The reason
        // follows under the table.
        if (course) {
            for (const CourseTrack &t : course->tracks)
                cells << (c.error ? QString() : cell(coursetable::track(c, t)));
            const CourseStanding s = coursetable::standing(*course, c, date);
            cells << (c.error ? QString() : QString::number(s.reached))
                  << (c.error ? QString() : coursetable::furthest(*course, s))
                  << (c.error ? QStringLiteral("–")
                              : QString::number(coursetable::stars(*course, c)));
            row(cells, cellFont);
            continue;
        }
        for (const FileCheck::Track &t : c.tracks)
            cells << (c.error ? QString() : cell(t));
        for (const classtable::OwnColumn &column : own) {
            // Null when this pupil has no work on the track. The cell is then empty, unlike the
            // "–" of a built-in track without a list.
            const FileCheck::OwnTrack *t = classtable::ownTrack(c, column.identity);
            cells << (c.error || !t ? QString() : cell(t->track));
        }
        cells << (c.error ? QStringLiteral("–") : QString::number(c.totalStars()));
        row(cells, cellFont);
    }
    flow.advance(12);

    // The pupils' attempts, in the same columns: in each cell the attempts in all, those
    // before the first goal and the minutes to it, one above the other.
    const auto attempted = [](const FileCheck::Track &t) { return t.attempts.total > 0; };
    // The whole section is left out when nobody in the class has a counted attempt, on built-in
    // tracks or on those of track files.
    const bool anyAttempts = std::any_of(class_.cbegin(), class_.cend(), [&](const PupilWork &w) {
        return std::any_of(w.check.tracks.cbegin(), w.check.tracks.cend(), attempted) ||
               std::any_of(w.check.own.cbegin(), w.check.own.cend(),
                           [&](const FileCheck::OwnTrack &o) { return attempted(o.track); });
    });
    if (anyAttempts) {
        flow.paragraph(QStringLiteral("Försök"), paperfont::font(11, true), 2);
        flow.paragraph(QStringLiteral("I varje ruta: försök totalt, försök före mål, minuter "
                                      "till mål (– när eleven inte nått målet eller tidiga "
                                      "försök inte finns kvar)."),
                       cellFont, 4);
        const auto counts = [](const FileCheck::Track *t) {
            if (!t || t->attempts.total == 0)
                return QString();
            const auto shown = [](const std::optional<int> &n) {
                return n ? QString::number(*n) : QStringLiteral("–");
            };
            return QStringLiteral("%1\n%2\n%3")
                .arg(t->attempts.total)
                .arg(shown(t->attempts.beforeGoal), shown(t->attempts.minutesToGoal));
        };
        // Attempts are not summed, so the heading of the total goes.
        QStringList attemptsHead = head;
        attemptsHead.removeLast();
        row(attemptsHead, headFont);
        for (const PupilWork &w : class_) {
            if (w.check.error)
                continue;
            QStringList cells{w.check.fileName, w.check.owner};
            for (const FileCheck::Track &t : w.check.tracks)
                cells << counts(&t);
            for (const classtable::OwnColumn &column : own) {
                const FileCheck::OwnTrack *t = classtable::ownTrack(w.check, column.identity);
                cells << counts(t ? &t->track : nullptr);
            }
            // Three lines high, to match the three lines that counts builds.
            row(cells, cellFont, 3);
        }
        flow.advance(12);
    }

    // Gathered here in one pass over the class but printed last, after the legends. A file goes
    // into `damaged` or has its tracks looked through for `failing`, not both.
    QStringList damaged;
    QStringList failing;
    for (const PupilWork &w : class_) {
        const FileCheck &c = w.check;
        if (c.error) {
            damaged << (c.errorLine > 0 ? QStringLiteral("%1 (rad %2): %3")
                                              .arg(c.fileName)
                                              .arg(c.errorLine)
                                              .arg(*c.error)
                                        : QStringLiteral("%1: %2").arg(c.fileName, *c.error));
            continue;
        }
        // The owner names the line; a file without one is named by its file name.
        const QString who = c.owner.isEmpty() ? c.fileName : c.owner;
        if (course) {
            for (const CourseTrack &t : course->tracks) {
                // An empty text means there is nothing to report for the track.
                const QString why = classtable::failureText(coursetable::track(c, t));
                if (!why.isEmpty())
                    failing << QStringLiteral("%1, %2: %3").arg(who, t.name, why);
            }
            continue;
        }
        for (int n = 1; n <= 10; ++n) {
            const QString why = classtable::failureText(c.tracks[size_t(n - 1)]);
            if (!why.isEmpty())
                failing << QStringLiteral("%1, bana %2: %3").arg(who).arg(n).arg(why);
        }
        for (const FileCheck::OwnTrack &t : c.own) {
            const QString why = classtable::failureText(t.track);
            if (!why.isEmpty())
                failing << QStringLiteral("%1, %2: %3").arg(who, t.name, why);
        }
    }
    if (course) {
        QStringList names;
        const QStringList labels = coursetable::labels(*course);
        for (qsizetype i = 0; i < labels.size(); ++i)
            names << QStringLiteral("%1 = %2").arg(i + 1).arg(labels[i]);
        flow.paragraph(QStringLiteral("Kurs: %1. ").arg(course->name) +
                           names.join(QStringLiteral(" · ")),
                       cellFont, 10);
    }
    if (!own.isEmpty()) {
        QStringList names;
        for (qsizetype i = 0; i < own.size(); ++i)
            names << QStringLiteral("E%1 = %2").arg(i + 1).arg(own[i].label);
        flow.paragraph(names.join(QStringLiteral(" · ")), cellFont, 10);
    }
    const QFont heading = paperfont::font(11, true);
    const bool changed = std::any_of(class_.cbegin(), class_.cend(), [](const PupilWork &w) {
        return std::any_of(w.check.own.cbegin(), w.check.own.cend(),
                           [](const FileCheck::OwnTrack &t) { return t.track.trackChanged; });
    });
    // The explanations of the signs are printed only when some work in the class calls for them.
    if (changed)
        flow.paragraph(
            QStringLiteral("%1 = %2.").arg(classtable::changedSign(), classtable::changedText()),
            cellFont, 10);
    const auto hinted = [](const FileCheck::Track &t) { return t.hintsOpened > 0; };
    const bool hints = std::any_of(class_.cbegin(), class_.cend(), [&](const PupilWork &w) {
        return std::any_of(w.check.tracks.cbegin(), w.check.tracks.cend(), hinted) ||
               std::any_of(w.check.own.cbegin(), w.check.own.cend(),
                           [&](const FileCheck::OwnTrack &t) { return hinted(t.track); });
    });
    // Two rungs serve as the example for the sign, whatever numbers the table holds.
    if (hints)
        flow.paragraph(QStringLiteral("L2 = %1 på banan.").arg(classtable::hintsText(2)), cellFont,
                       10);
    if (!failing.isEmpty()) {
        flow.paragraph(QStringLiteral("%1 = listan når inte målet").arg(failedSign), heading);
        for (const QString &line : failing)
            flow.paragraph(line, cellFont, 2);
        flow.advance(10);
    }
    if (!damaged.isEmpty()) {
        flow.paragraph(QStringLiteral("Filer som inte kan läsas"), heading);
        for (const QString &line : damaged)
            flow.paragraph(line, cellFont, 2);
    }
}

std::optional<QString> write(QPagedPaintDevice &device, const QString &folder,
                             const QStringList &paths, const HeadlessStage::Options &options,
                             const QDate &date)
{
    const HeadlessStage::Options o = withTrackFiles(withPictures(options));
    const Tracks tracks = readTracks(o.dataDir);
    // Given its full size before the jobs start: each one writes only the element of its own file,
    // so they need no lock and the vector is not moved under them.
    std::vector<PupilWork> class_(size_t(paths.size()));
    {
        QThreadPool pool;
        for (qsizetype i = 0; i < paths.size(); ++i) {
            // Everything but `i` is captured by reference, which holds because the pool is waited
            // for before any of it goes away. `i` must be a copy, since the loop changes it.
            pool.start([&, i] { class_[size_t(i)] = collect(paths[i], o, tracks, date); });
        }
        pool.waitForDone();
    }
    PaperPainter paper(device);
    if (!paper.isActive())
        return QStringLiteral("Rapporten kan inte skrivas.");
    // The table uses the page the painter opens with. Each run then asks for a new page before it
    // is drawn, so no empty page is left at the end.
    paintTable(paper, folder, class_, date, o.course.get());
    for (const PupilWork &w : class_) {
        for (const RunPage &page : w.pages) {
            if (!paper.newPage())
                return QStringLiteral("Rapporten kan inte skrivas.");
            runpage::paint(paper.painter(), paper.area(), page);
        }
    }
    // Ending can fail even when every page was painted, so the report counts as written only after
    // this.
    if (!paper.end())
        return QStringLiteral("Rapporten kan inte skrivas.");
    return std::nullopt;
}

} // namespace classreport

// The picture cache is made here and lives in options_, so later reports of this object reuse it.
// The shelf is not kept; start makes a new one each time.
ClassReport::ClassReport(HeadlessStage::Options options, QObject *parent)
    : QObject(parent), options_(classreport::withPictures(std::move(options)))
{
}

ClassReport::~ClassReport()
{
    // The new number makes the cancelled check of jobs under way true. The wait is needed because
    // they use this object until they return. finished is not emitted.
    ++generation_;
    pool_.waitForDone();
}

void ClassReport::start(QPagedPaintDevice &device, const QString &folder, const QStringList &paths)
{
    // Comes first, because it emits finished for the old report and clears the state that is set
    // up below.
    cancel();
    const int generation = ++generation_;
    running_ = true;
    date_ = QDate::currentDate();
    folder_ = folder;
    device_ = &device;
    paper_.reset();
    // One place per file, filled by index, so the table follows the order of `paths` however the
    // drives finish.
    class_.assign(size_t(paths.size()), {});
    // Read on the calling thread for the first report and kept for later ones, together with the
    // track file pictures stored in it.
    if (!tracks_)
        tracks_ = std::make_shared<classreport::Tracks>(classreport::readTracks(options_.dataDir));
    pending_ = int(paths.size());
    done_ = 0;
    // Guesses one page per file: 20 files give 20 drives, 20 pages and the table, 41 steps. If
    // they turn out to have 85 pages, collected changes it to 20 + 1 + 85 = 106.
    total_ = 2 * int(paths.size()) + 1; // until the pages are counted
    nextFile_ = 0;
    nextPage_ = 0;
    emit progressed(0, total_);
    // The jobs hold their own copies of the tracks, options and date, so a setCourse or a new
    // start in the meantime does not change what they work with.
    const auto tracks = tracks_;
    const HeadlessStage::Options options = classreport::withTrackFiles(options_);
    const QDate date = date_;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QPointer<ClassReport> self(this);
        pool_.start([this, self, generation, i, path, options, tracks, date] {
            // Read from the pool's threads, which is why generation_ is atomic. Jobs still waiting
            // when the report is cancelled return at the test below without opening their file.
            const auto cancelled = [this, generation] { return generation_ != generation; };
            if (cancelled())
                return;
            PupilWork work = classreport::collect(path, options, *tracks, date, cancelled);
            // Queued, so collected runs on this object's thread. class_, pending_ and the counters
            // are therefore touched on that thread alone and need no lock.
            QMetaObject::invokeMethod(
                this,
                [self, generation, i, work = std::move(work)] {
                    if (self)
                        self->collected(generation, int(i), work);
                },
                Qt::QueuedConnection);
        });
    }
    // Without files no collected call would ever start the painting. The timer lets start return
    // before the table is painted.
    if (paths.isEmpty())
        QTimer::singleShot(0, this, [this, generation] { paintNext(generation); });
}

void ClassReport::collected(int generation, int index, const PupilWork &work)
{
    // A result queued before a cancel can still arrive afterwards, when class_ is empty or belongs
    // to another report; `index` would then be wrong for it.
    if (generation != generation_ || !running_)
        return;
    class_[size_t(index)] = work;
    ++done_;
    // The last file to arrive starts the painting. Until then the total stays a guess, since the
    // pages are not all known.
    if (--pending_ > 0) {
        emit progressed(done_, total_);
        return;
    }
    int pages = 0;
    for (const PupilWork &w : class_)
        pages += int(w.pages.size());
    total_ = int(class_.size()) + 1 + pages;
    emit progressed(done_, total_);
    paintNext(generation);
}

// Takes one step and books the next: the first call opens the painter and paints the whole table,
// each later one paints a single page, and the call that finds no page left ends the report.
void ClassReport::paintNext(int generation)
{
    if (generation != generation_ || !running_)
        return;
    // A missing painter marks the first step, so start and finish must both leave paper_ empty.
    if (!paper_) {
        paper_ = std::make_unique<PaperPainter>(*device_);
        if (!paper_->isActive()) {
            finish(false, QStringLiteral("Rapporten kan inte skrivas."));
            return;
        }
        classreport::paintTable(*paper_, folder_, class_, date_, options_.course.get());
    } else {
        // The next page of the pupil at nextFile_.
        while (nextFile_ < qsizetype(class_.size()) &&
               nextPage_ >= class_[size_t(nextFile_)].pages.size()) {
            ++nextFile_;
            nextPage_ = 0;
        }
        // All pupils are done. Success is reported only if ending the painter works too.
        if (nextFile_ >= qsizetype(class_.size())) {
            const bool written = paper_->end();
            finish(false, written ? QString() : QStringLiteral("Rapporten kan inte skrivas."));
            return;
        }
        if (!paper_->newPage()) {
            finish(false, QStringLiteral("Rapporten kan inte skrivas."));
            return;
        }
        const RunPage &page = class_[size_t(nextFile_)].pages[nextPage_++];
        runpage::paint(paper_->painter(), paper_->area(), page);
    }
    // A slot on this signal may cancel or start another report. The call booked below then carries
    // an old number and returns at once.
    emit progressed(++done_, total_);
    QTimer::singleShot(0, this, [this, generation] { paintNext(generation); });
}

void ClassReport::cancel()
{
    // Without a report under way nothing is emitted, so start can call this every time.
    if (!running_)
        return;
    // Raised before finish, so results and timers already queued are dropped. The drives are not
    // waited for; they stop when they next ask whether they are cancelled.
    ++generation_;
    finish(true, {});
}

void ClassReport::finish(bool cancelled, const QString &error)
{
    // All state is put back before the signal, so a slot may start the next report or let go of
    // the device. The painter goes before the device pointer, as it paints on that device.
    running_ = false;
    paper_.reset();
    class_.clear();
    device_ = nullptr;
    emit finished(cancelled, error);
}
