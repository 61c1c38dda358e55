// The per-track store: each track keeps its own instruction list and results while the
// program runs. The window title names the track.

#include "app/linelistbox.h"
#include "app/lines.h"
#include "app/unit1.h"
#include "core/track/catalogue.h"

#include <QAction>

void TForm1::skrivlista()
{
    const auto n = catalogue::trackFromTitle(windowTitle());
    if (!n)
        return;
    lines::replace(storeList(*n), lines::all(ListBox1));
    RESREC &r = RESARR[size_t(*n)];
    // Stored as counted, so that a store and a load give the counters back unchanged
    // (files of before, which held one less, open with the counts they hold).
    r.TRIES = TRIES;
    r.CRASCHES = CRASCHES;
    if (gameMode() && r.STARS < STARS)
        r.STARS = STARS;
}

void TForm1::laeslista()
{
    const auto n = catalogue::trackFromTitle(windowTitle());
    if (!n)
        return;
    lines::replace(ListBox1, lines::all(storeList(*n)));
    const RESREC &r = RESARR[size_t(*n)];
    TRIES = r.TRIES;
    CRASCHES = r.CRASCHES;
    STARS = r.STARS;
}

bool TForm1::gameMode() const
{
    return MenuItem18->isChecked();
}
