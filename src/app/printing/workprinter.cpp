/*
 * Takes the work on view to paper: a click asks which pages are wanted and where they go, gathers
 * them as RunPage values and paints them on a paged device, a printer or a PDF writer. Both clicks
 * go through askAll, pages and paintPages and differ in the device and in how the outcome is told.
 * What they need is fetched through the callbacks in parts_ at the click, and no page is kept
 * afterwards. The run on a page is the window's last one where isRunOf accepts it, else a fresh
 * headless one from drive.
 */
#include "app/printing/workprinter.h"

#include "app/dialogs/prompter.h"
#include "core/state/workspace.h"
#include "core/track/builtintrack.h"
#include "core/track/trackfileopen.h"
#include "drive/trackshelf.h"
#include "paper/paperpainter.h"
#include "paper/pdffile.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QMenu>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace printing {

QPageSize defaultPageSize()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // A printer can be there and still report no valid page size, so both are checked before its
    // paper is used.
    if (!printer.isNull() && printer.defaultPageSize().isValid())
        return printer.defaultPageSize();
    return QPageSize(QPageSize::A4);
}

bool paintPages(QPagedPaintDevice &device, const QList<RunPage> &pages)
{
    PaperPainter paper(device);
    if (!paper.isActive())
        return false;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // The break goes between pages, not before the first: three pages give two newPage calls,
        // and a single page gives none.
        if (i > 0 && !paper.newPage())
            return false;
        runpage::paint(paper.painter(), paper.area(), pages[i]);
    }
    // The answer of end() is the answer of the whole, so a failure that shows only at the close
    // counts too.
    return paper.end();
}

bool isRunOf(const RunRecord &record, const QStringList &lines)
{
    for (const RunStep &step : record.steps) {
        // The range is checked first, since a list shortened after the run would otherwise be
        // indexed past its end. The texts must be equal to the character; one added space makes
        // the record stale.
        if (step.line < 0 || step.line >= lines.size() || lines[step.line] != step.text)
            return false;
    }
    if (record.outcome == RunOutcome::Ended)
        return record.steps.isEmpty() ? lines.isEmpty()
                                      : record.steps.last().line + 1 == lines.size();
    return true;
}

std::optional<RunRecord> drive(const TrackData &track, int number, const QStringList &lines,
                               const HeadlessStage::Options &options)
{
    HeadlessStage stage(options);
    // A true result here means failure, not success.
    if (stage.setUpTrack(track, number))
        return std::nullopt;
    stage.setProgram(lines);
    stage.run();
    return stage.recorder().last();
}

} // namespace printing

namespace {

/// Where a print finds the tracks of track files: beside the program file first, then among the
/// track files opened last. Each of those is read at most once for its identity.
class TrackFileFinder
{
public:
    TrackFileFinder(QString programFile, QStringList recent)
        : programFile_(std::move(programFile)), unread_(std::move(recent))
    {
    }

    // Looks in three places in turn: the program file's folder, the recent files whose identity is
    // known, then those not yet read. The last place feeds the second: a search that passes two
    // files before its hit remembers them, and a later search for either goes straight to its
    // path.
    std::optional<TrackData> find(const QString &identity)
    {
        if (!programFile_.isEmpty()) {
            if (auto track = beside_.find(programFile_, identity, trackfile::Decode::All))
                return track;
        }
        if (const auto it = recent_.constFind(identity); it != recent_.constEnd()) {
            // The hash holds paths, not tracks, so the file is read again. Its identity is
            // compared anew because the file may have changed since; on a mismatch the search goes
            // on among the unread ones.
            auto read = trackfileopen::read(*it);
            if (auto *track = std::get_if<TrackData>(&read);
                track && trackfile::idOf(*track) == identity)
                return std::move(*track);
        }
        // Stops at the wanted file and leaves the rest for later searches. A path is taken off the
        // list even when its read fails, so it is not tried twice.
        while (!unread_.isEmpty()) {
            const QString path = unread_.takeFirst();
            auto read = trackfileopen::read(path);
            auto *track = std::get_if<TrackData>(&read);
            if (!track)
                continue;
            const QString id = trackfile::idOf(*track);
            // When two files carry the same identity, the one earlier in the list keeps the entry.
            // The insert comes before the comparison below, so the file now asked for is
            // remembered too.
            if (!recent_.contains(id))
                recent_.insert(id, path);
            if (id == identity)
                return std::move(*track);
        }
        return std::nullopt;
    }

private:
    QString programFile_;
    TrackShelf beside_; ///< in the program file's folder
    QStringList unread_;
    QHash<QString, QString> recent_; ///< the files of "Egna banor" read so far, by identity
};

} // namespace

// The base is set up before the members, so parts.window is read before parts is moved from. In
// the body only parts_ may be used.
WorkPrinter::WorkPrinter(Parts parts) : QObject(parts.window), parts_(std::move(parts))
{
    printItem_ = new QAction(QStringLiteral("Skriv &ut…"), this);
    printItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    pdfItem_ = new QAction(QStringLiteral("Spara som &PDF…"), this);
    // Both go before the same action, so the order of the calls is the order in the menu.
    parts_.fileMenu->insertAction(parts_.before, printItem_);
    parts_.fileMenu->insertAction(parts_.before, pdfItem_);
    connect(printItem_, &QAction::triggered, this, &WorkPrinter::printClick);
    connect(pdfItem_, &QAction::triggered, this, &WorkPrinter::pdfClick);
    // Nothing to print while a run is on or before a track is chosen.
    connect(parts_.fileMenu, &QMenu::aboutToShow, this, [this] {
        const bool can = !parts_.busy() && parts_.slot().has_value();
        printItem_->setEnabled(can);
        pdfItem_->setEnabled(can);
    });
}

// Fills one page from what the caller has. Without a record it makes a headless run, but only when
// there is both a list and a picture; callers that could not load a track pass one without a
// picture and get the list alone.
RunPage WorkPrinter::pageOf(int slot, const TrackData &track, const QStringList &lines,
                            const std::optional<RunRecord> &record) const
{
    RunPage page;
    page.owner = parts_.owner();
    page.date = QDate::currentDate();
    page.trackName = track.name;
    page.lines = lines;
    page.stars = workspace::storedStars(parts_.work(), TrackSlot::fromNumber(slot));
    page.picture = track.picture;
    // One barrier sets barrier1 alone; two or more set both.
    page.barrier1 = !track.barriers.isEmpty();
    page.barrier2 = track.barriers.size() > 1;
    HeadlessStage::Options options;
    options.dataDir = parts_.dataDir();
    options.speed = parts_.speed();
    page.record = record;
    if (!page.record && !lines.isEmpty() && !track.picture.isNull())
        page.record = printing::drive(track, slot, lines, options);
    // Must come after the record is settled, since the barriers are worked out from the run as
    // well as the track.
    page.barriers = runpage::barriersOf(track, page.record, parts_.dataDir());
    return page;
}

QList<RunPage> WorkPrinter::pages(bool all) const
{
    QList<RunPage> out;
    const std::optional<int> shown = parts_.slot();
    // Dereferences shown, so it may be called only with a track on view. The loops below keep to
    // this because comparing a number with an empty optional gives false.
    const auto shownPage = [&] {
        const QStringList lines = parts_.lines();
        const RunRecord *last = parts_.lastRun();
        std::optional<RunRecord> record;
        // A record without steps is passed over, even though isRunOf can accept one for an empty
        // list.
        if (last && !last->steps.isEmpty() && printing::isRunOf(*last, lines))
            record = *last;
        return pageOf(*shown, parts_.track(), lines, record);
    };
    if (!all) {
        if (shown)
            out << shownPage();
        return out;
    }
    const Workspace &work = parts_.work();
    for (int n = 1; n <= Workspace::trackCount; ++n) {
        // Tested before the check for an empty list, so the track on view gets its page even with
        // no lines, and those lines come from the view, not from the stored work.
        if (n == shown) {
            out << shownPage();
            continue;
        }
        const QStringList &lines = work.lists[size_t(n)];
        if (lines.isEmpty())
            continue;
        auto read = builtintrack::read(n, parts_.dataDir());
        if (auto *track = std::get_if<TrackData>(&read)) {
            out << pageOf(n, *track, lines, std::nullopt);
        } else {
            // The read gave a text instead of a track: the list is printed under a plain name,
            // "Bana 3" for n = 3, with that text as the note.
            TrackData none;
            none.name = QStringLiteral("Bana %1").arg(n);
            RunPage page = pageOf(n, none, lines, std::nullopt);
            page.note = std::get<QString>(read);
            out << page;
        }
    }
    // One finder serves the whole loop, so files read for one track help the next. These two
    // callbacks may be unset, and calling an empty std::function would throw.
    TrackFileFinder trackFiles(parts_.programFile ? parts_.programFile() : QString(),
                               parts_.recentTrackFiles ? parts_.recentTrackFiles() : QStringList());
    for (qsizetype i = 0; i < work.own.size(); ++i) {
        const int slot = TrackSlot::own(i).number();
        if (slot == shown) {
            out << shownPage();
            continue;
        }
        const OwnTrackWork &own = work.own[i];
        if (own.list.isEmpty())
            continue;
        if (const auto track = trackFiles.find(own.id)) {
            out << pageOf(slot, *track, own.list, std::nullopt);
            continue;
        }
        // The track file is nowhere at hand: the page shows the list alone.
        TrackData none;
        none.name = own.name;
        RunPage page = pageOf(slot, none, own.list, std::nullopt);
        page.note = QStringLiteral("Öppna banfilen för att få med banan och körningen.");
        out << page;
    }
    return out;
}

std::optional<bool> WorkPrinter::askAll() const
{
    const Workspace &work = parts_.work();
    const std::optional<int> shown = parts_.slot();
    bool others = false;
    for (int n = 1; n <= Workspace::trackCount; ++n)
        others = others || (n != shown && !work.lists[size_t(n)].isEmpty());
    for (qsizetype i = 0; i < work.own.size(); ++i)
        others =
            others || (TrackSlot::own(i).number() != shown && !work.own[i].list.isEmpty());
    if (!others)
        return false;
    const auto chosen = parts_.prompter->choose(parts_.window, QStringLiteral("Vilka sidor?"),
                                                QStringLiteral("Vilka banor ska komma med?"),
                                                {thisTrack(), allTracks()});
    if (!chosen)
        return std::nullopt;
    // The answer is an index into the two choices above, 0 for the track on view and 1 for all, so
    // their order and this test must change together.
    return *chosen == 1;
}

void WorkPrinter::printClick()
{
    // The items are enabled or disabled as the menu opens, but Ctrl+P can come without that, so
    // the conditions are tested again.
    if (parts_.busy() || !parts_.slot())
        return;
    // Only an empty optional is a cancel; one that holds false is the choice of a single page.
    const auto all = askAll();
    if (!all)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Kurvlek"));
    if (!parts_.prompter->print(parts_.window, printer))
        return;
    // The pages are built after the dialog is accepted, so a cancel costs no headless runs.
    if (!printing::paintPages(printer, pages(*all)))
        parts_.prompter->message(parts_.window, QStringLiteral("Det gick inte att skriva ut."),
                                 Prompter::Icon::Warning);
}

void WorkPrinter::pdfClick()
{
    if (parts_.busy() || !parts_.slot())
        return;
    const auto all = askAll();
    if (!all)
        return;
    const QString path = parts_.prompter->saveFileName(
        parts_.window, QStringLiteral("Spara som PDF"), parts_.folder(),
        QStringLiteral("PDF-filer (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    const auto error = writePdf(path, parts_.track().name, printing::defaultPageSize(),
                                [&](QPdfWriter &writer) -> std::optional<QString> {
                                    // Here nothing means success and a text, even an empty one,
                                    // means failure.
                                    if (printing::paintPages(writer, pages(*all)))
                                        return std::nullopt;
                                    return QString();
                                });
    if (error) {
        parts_.prompter->message(parts_.window, error->text(), Prompter::Icon::Warning);
        return;
    }
    emit pdfSaved(path);
}
