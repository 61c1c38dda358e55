#pragma once

// src/app/printing: the window's and the class overview's way to paper: the questions (which
// pages, the print dialog, the file name), a printer or a PDF file, and the pages of
// src/paper. It never includes the window: the window hands it what it prints.

#include "core/state/unitstate.h"
#include "core/track/trackfile.h"
#include "drive/headlessstage.h"
#include "paper/runpage.h"

#include <QList>
#include <QObject>
#include <QPageSize>
#include <QString>
#include <functional>
#include <optional>

class Prompter;
class QAction;
class QMenu;
class QPagedPaintDevice;
class QWidget;

/// "Arkiv" → "Skriv ut…" (Ctrl+P) and "Spara som PDF…": a page for the track on view, or one
/// for every track with a stored list. The track on view shows the window's last run when it
/// is a run of the list on view; every other page a headless run of its stored list. A track
/// file's track not on view is found by its identity beside the program file or among "Egna
/// banor"; where it is in neither, its page shows the list alone.
class WorkPrinter : public QObject
{
    Q_OBJECT

public:
    /// What the window shows, read at the moment of printing.
    struct Parts
    {
        QWidget *window = nullptr;
        Prompter *prompter = nullptr;
        QMenu *fileMenu = nullptr; ///< the items go before `before`
        QAction *before = nullptr;
        std::function<QString()> owner;
        std::function<const Workspace &()> work;
        std::function<std::optional<int>()> slot; ///< the track on view; nothing for none
        std::function<const TrackData &()> track;
        std::function<QStringList()> lines; ///< the list on view
        /// The window's last run, nullptr for none.
        std::function<const RunRecord *()> lastRun;
        std::function<bool()> busy;       ///< a run or the demonstration: nothing is printed
        std::function<QString()> dataDir; ///< of the pictures, ending in "/"
        std::function<int()> speed;
        std::function<QString()> folder; ///< where the file dialog opens
        /// The program file the work was opened from or saved to; empty for none. A track
        /// file's track is looked for beside it first,
        std::function<QString()> programFile;
        /// then among the track files opened last ("Egna banor").
        std::function<QStringList()> recentTrackFiles;
    };
    explicit WorkPrinter(Parts parts);

    /// The pages of the track on view (`all` false) or of every track with a stored list.
    QList<RunPage> pages(bool all) const;

    /// "Skriv ut…": which pages, the print dialog, then the printer.
    void printClick();
    /// "Spara som PDF…": which pages, the file dialog, then the file.
    void pdfClick();

    QAction *printItem() const { return printItem_; }
    QAction *pdfItem() const { return pdfItem_; }

    static QString thisTrack() { return QStringLiteral("Den här banan"); }
    static QString allTracks() { return QStringLiteral("Alla banor med en sparad lista"); }

signals:
    /// "Spara som PDF…" wrote the file at `path`.
    void pdfSaved(const QString &path);

private:
    /// Which pages: asked only when another track has a stored list. Nothing when cancelled.
    std::optional<bool> askAll() const;
    RunPage pageOf(int slot, const TrackData &track, const QStringList &lines,
                   const std::optional<RunRecord> &record) const;

    Parts parts_;
    QAction *printItem_ = nullptr;
    QAction *pdfItem_ = nullptr;
};

namespace printing {

/// The paper of the system: the default printer's where there is one, else A4.
QPageSize defaultPageSize();
/// Paints `pages` on `device`, one a page; false when the device could not be written.
bool paintPages(QPagedPaintDevice &device, const QList<RunPage> &pages);
/// Whether `record` is a run of `lines` as they stand: every line it ran is still there as it
/// was, and a run that ran out of lines ran them all.
bool isRunOf(const RunRecord &record, const QStringList &lines);
/// A headless run of `lines` on `track`, as a fresh choice of the track and the run button do
/// it; nothing when the track cannot be set up.
std::optional<RunRecord> drive(const TrackData &track, int number, const QStringList &lines,
                               const HeadlessStage::Options &options);

} // namespace printing
