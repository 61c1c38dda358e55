// The per-track store: each track keeps its own instruction list and results while the
// program runs. The editor shows the current track's; the rules are the store's own.

#include "core/state/workspace.h"
#include "app/course/courseplayer.h"
#include "app/document/pupildocument.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/window/unit1.h"
#include "core/track/catalogue.h"

#include <QAction>

void TForm1::skrivlista()
{
    workspace::store(state_.work, TrackSlot::fromNumber(currentTrack().value_or(0)),
                     {lines::all(ListBox1), state_.TRIES, state_.CRASCHES, state_.STARS},
                     // A course's rules count the stars kept, game mode or not.
                     gameMode() || course_->course());
}

void TForm1::laeslista()
{
    const auto live = workspace::load(state_.work, TrackSlot::fromNumber(currentTrack().value_or(0)));
    if (!live)
        return;
    lines::replace(ListBox1, live->lines);
    state_.TRIES = live->TRIES;
    state_.CRASCHES = live->CRASCHES;
    state_.STARS = live->STARS;
    document_->showTrack(currentTrack(), live->lines);
}

bool TForm1::gameMode() const
{
    return MenuItem18->isChecked();
}
