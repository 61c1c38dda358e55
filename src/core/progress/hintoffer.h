#pragma once

#include "core/engine/runoutcome.h"

#include <QString>
#include <QStringList>

/// When a track's ladder of hints is offered and what a press of its button gives. The offer
/// comes after the track's own number of failed runs and is never pushed: the pupil opens one
/// rung at a time, and a rung once opened stays open.
namespace hintoffer {

/// Whether a run counts towards the offer: a crash or the lines running out. A demonstration is
/// the program's run, not the pupil's; a stop, the goal or a goal without the log is none.
bool isFailure(RunOutcome outcome, bool demonstration);

struct Situation
{
    int rungs = 0;     ///< texts on the track's ladder
    int hintAfter = 2; ///< the track's failed runs before the first offer, kept to 1 to 20
    int failures = 0;  ///< failed runs on the track so far
    int opened = 0;    ///< rungs the pupil has opened on the track
    bool allowed = true; ///< the settings let hints be offered
};

struct Button
{
    bool shown = false;
    int next = 0; ///< the rung a press shows, from 1; the last once all are open
    QString text; ///< "Ledtråd (1 av 3)"
};

/// The button beside the run buttons: shown once the failures reach hintAfter, or once a rung
/// is open, on a track with a ladder, while the settings allow it.
Button button(const Situation &situation);

/// A press of a shown button: the rung to show (from 1) and the rungs open after it.
struct Press
{
    int rung = 0;
    int opened = 0;
};
Press press(const Situation &situation);

/// The card's heading for rung `rung` of `rungs`: "Ledtråd 2 av 3".
QString heading(int rung, int rungs);
/// What the screen reader is told as a rung opens.
QString announcement(int rung, int rungs, const QString &text);
/// "Hjälp" → "Ledtråd": the rungs opened so far, numbered, one paragraph each.
QString openedText(const QStringList &ladder, int opened);

} // namespace hintoffer
