/*
 * Offers a track's hints rung by rung as its runs fail. The ladder, the failures counted under the
 * track's key, the rungs opened and the permission all feed hintoffer, which decides what the
 * button shows and what a press opens. Whatever changes one of these here ends in refresh(), so
 * the button and the menu item follow.
 */
#include "app/tracks/hintladder.h"

#include "app/tracks/owntracks.h"
#include "app/widgets/taskcover.h"
#include "core/progress/hintoffer.h"

#include <QAction>
#include <QPushButton>

HintLadder::HintLadder(Parts parts) : parts_(std::move(parts))
{
    connect(parts_.button, &QPushButton::clicked, this, &HintLadder::press);
    connect(parts_.menuItem, &QAction::triggered, this, [this] {
        parts_.cover->present(OwnTracks::hintHeading(),
                              hintoffer::openedText(ladder_, opened_.get ? opened_.get() : 0));
    });
    refresh();
}

void HintLadder::setAllowed(bool allowed)
{
    allowed_ = allowed;
    refresh();
}

void HintLadder::trackShown(const QStringList &ladder, int hintAfter, const QString &key,
                            Opened opened)
{
    ladder_ = ladder;
    hintAfter_ = hintAfter;
    key_ = key;
    opened_ = std::move(opened);
    refresh();
}

void HintLadder::runEnded(RunOutcome outcome, bool demonstration)
{
    // An empty key counts nothing; otherwise each track keeps its own count when another is shown.
    if (!key_.isEmpty() && hintoffer::isFailure(outcome, demonstration)) {
        ++failures_[key_];
        refresh();
    }
}

void HintLadder::forgetFailures()
{
    failures_.clear();
    refresh();
}

void HintLadder::press()
{
    const hintoffer::Press p = hintoffer::press(
        {int(ladder_.size()), hintAfter_, failures_.value(key_), opened_.get ? opened_.get() : 0,
         allowed_});
    if (p.rung == 0)
        return;
    // Rungs count from 1 and the list from 0: rung 2 is ladder_[1]. Rung 0 has returned above,
    // before it could index -1.
    const QString text = ladder_[p.rung - 1];
    const int rungs = int(ladder_.size());
    parts_.cover->present(hintoffer::heading(p.rung, rungs), text);
    if (parts_.tell)
        parts_.tell(hintoffer::announcement(p.rung, rungs, text));
    // Stored and signalled only when the number changes, so a press that opens nothing new leaves
    // the pupil's work unchanged.
    if (opened_.set && p.opened != opened_.get()) {
        opened_.set(p.opened);
        emit rungOpened();
    }
    refresh();
}

void HintLadder::refresh()
{
    const int opened = opened_.get ? opened_.get() : 0;
    const hintoffer::Button b = hintoffer::button(
        {int(ladder_.size()), hintAfter_, failures_.value(key_), opened, allowed_});
    parts_.button->setText(b.text);
    parts_.button->setAccessibleName(b.text);
    parts_.button->setVisible(b.shown);
    parts_.menuItem->setEnabled(opened > 0 && !ladder_.isEmpty());
}
