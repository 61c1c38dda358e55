#pragma once

// src/core/progress: the outcome of a finish (stars, texts, unlocks) and the star gallery's
// rules. Uses only src/core/state.

#include "core/state/unitstate.h"

#include <QString>
#include <optional>

/// The outcome of a run that ends in the goal: the log check, the stars, the texts and buttons
/// of the congratulations panel. No widgets: the window shows what this decides.
namespace outcome {

/// Stars from the tries and crashes of the first finish (S) against the track's allowance (G).
int starsFor(qint64 s, qint64 g);

/// "Threestars.jpg", "Twostars.jpg", "Onestar.jpg", "Nostars.jpg".
QString starsPicture(int stars);

/// The stars of the panel's picture for the ear: "3 stjärnor av 3", "1 stjärna av 3".
QString starsSpoken(int stars);

QString missingLog();         ///< the log check's message
QString triesText(int ftri);  ///< "Du gjorde det på N försök"
QString crashesText(int fcr); ///< "Du kraschade N gång" / "… gånger"
QString allLevels();          ///< "DU HAR KLARAT ALLA NIVÅER!"
QString nextLevelUnlocked();  ///< "DU HAR LÅST UPP NÄSTA NIVÅ"
QString closeCaption();       ///< "Stäng"
QString retryCaption();       ///< "Försök igen"
QString nextTrackCaption();   ///< "Nästa bana..."

/// What the congratulations panel shows after a finish.
struct Panel
{
    int stars = 0;
    QString picture;
    QString button6;
    bool button9Visible = false;
    QString tries;
    QString crashes;
    std::optional<QString> unlock; ///< the green text, when it is shown
};

/// The finish of a run in the goal, outside a demonstration. Updates REACHED, FTRI, FCR and
/// STARS of the state; `track` is the number in the title (nothing when it names none). Returns
/// nothing when the finish is refused for want of a log: then nothing has changed.
std::optional<Panel> finish(UnitState &s, std::optional<int> track, bool gameMode);

} // namespace outcome
