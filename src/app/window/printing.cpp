// Printing and PDF: the window hands the printer what it shows, and the printer asks the rest.

#include "app/window/printing.h"

#include "app/document/pupildocument.h"
#include "app/printing/workprinter.h"
#include "app/session/runsession.h"
#include "app/tracks/owntracks.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/widgets/announcer.h"
#include "app/window/unit1.h"

#include <QFileInfo>

// Builds a WorkPrinter from pointers read at once and callbacks that read the window only when
// called, so it gets the list, track and run as they are then. The menus must therefore exist
// before this call, and the window must outlive every use of the callbacks.
WorkPrinter *wirePrinting(TForm1 &w)
{
    WorkPrinter::Parts parts;
    parts.window = &w;
    parts.prompter = &w.prompter();
    parts.fileMenu = w.MenuItem1;
    parts.before = w.MenuItem5;
    parts.owner = [&w] { return w.document().owner(); };
    // The spelled-out return type keeps this a reference; a deduced one would copy the whole
    // workspace at each call.
    parts.work = [&w]() -> const Workspace & { return w.state().work; };
    parts.slot = [&w] { return w.currentTrack(); };
    parts.track = [&w]() -> const TrackData & { return w.shownTrack(); };
    parts.lines = [&w] { return lines::all(w.ListBox1); };
    parts.lastRun = [&w]() -> const RunRecord * {
        // The run the window shows, while the list is still the one it ran.
        const RunRecord *run = w.session().shownRun();
        // A demonstration's run counts as none, like an outdated one; the null test must come
        // first.
        return run && !run->demonstration && !w.session().shownRunOutdated() ? run : nullptr;
    };
    parts.busy = [&w] { return w.running(); };
    parts.dataDir = [&w] { return w.state().BDIR; };
    parts.speed = [&w] { return w.speedFactor(); };
    parts.folder = [&w] { return w.SaveDialog1.initialDir; };
    parts.programFile = [&w] { return w.document().fileName(); };
    parts.recentTrackFiles = [&w] { return w.ownTracks().recent(); };
    auto *printer = new WorkPrinter(std::move(parts));
    // With the announcer as context, the connection ends when it is destroyed.
    QObject::connect(printer, &WorkPrinter::pdfSaved, w.announcer, [&w](const QString &path) {
        w.announcer->say(QStringLiteral("PDF sparad: %1").arg(QFileInfo(path).fileName()));
    });
    return printer;
}
