// The track's ladder of hints: the button beside the run buttons, and the rungs the pupil opened
// kept with the work on the track on view.

#include "app/document/pupildocument.h"
#include "app/session/runsession.h"
#include "app/tracks/hintladder.h"
#include "app/tracks/owntracks.h"
#include "app/widgets/announcer.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/lines.h"
#include "app/widgets/linelistbox.h"
#include "app/window/unit1.h"
#include "core/engine/runrecord.h"
#include "core/state/workspace.h"

#include <QPushButton>

namespace {

/// Where track `slot` keeps its rungs opened: a built-in track's place, or its track file's work.
std::int32_t *openedOn(Workspace &work, int slot)
{
    if (slot >= 1 && slot <= Workspace::trackCount)
        return &work.hintsOpened[size_t(slot)];
    if (OwnTrackWork *own = workspace::own(work, TrackSlot::fromNumber(slot)))
        return &own->hintsOpened;
    return nullptr;
}

} // namespace

void TForm1::buildHints()
{
    hintButton = new QPushButton(Panel2);
    hintButton->setObjectName(QStringLiteral("hintButton"));
    hintButton->setToolTip(QStringLiteral("Visa nästa ledtråd för banan"));
    hintLadder_ = std::make_unique<HintLadder>(HintLadder::Parts{
        hintButton, ownTracks_->cover(), ownTracks_->hintItem(),
        [this](const QString &text) { announcer->say(text); }});
    connect(session_.get(), &RunSession::runEnded, hintLadder_.get(),
            [this](const RunRecord &record) {
                hintLadder_->runEnded(record.outcome, record.demonstration);
            });
    connect(hintLadder_.get(), &HintLadder::rungOpened, this,
            [this] { document_->update(lines::all(ListBox1)); });
}

void TForm1::hintsShown(int slot, const TrackData &track)
{
    const QString key = ownShown_ ? ownShown_->id : QString::number(slot);
    hintLadder_->trackShown(
        trackfile::ladderOf(track.hints), track.hintAfter, key,
        {[this, slot] {
             const std::int32_t *n = openedOn(state_.work, slot);
             return n ? int(*n) : 0;
         },
         [this, slot](int n) {
             if (std::int32_t *opened = openedOn(state_.work, slot))
                 *opened = n;
         }});
}
