#pragma once

#include <QRect>
#include <array>

/// Where the buttons of the instruction panel (Panel2) go for the panel's height. The panel is
/// as high as the window leaves above the strip at the bottom, which grows with the sentence
/// and the timeline. With room to spare the buttons keep their designed places; in a lower
/// panel the empty space above the run button goes first, then the run button grows shorter,
/// then the gaps between the edit buttons narrow, so that the step row under the run button
/// stays whole inside the panel down to minimumHeight().
namespace instructioncolumn {

/// The edit buttons from the top: "Radera instruktion", "Flytta uppåt", "Flytta nedåt",
/// "Uppdatera", "Infoga", "Töm listan".
constexpr int editButtonCount = 6;

struct Placement
{
    std::array<QRect, editButtonCount> editButtons;
    QRect run;  ///< "Kör kurvlek"
    QRect step; ///< the row under it: "Kör en rad", with "Stoppa" beside it while a run is held
    /// "Ledtråd (1 av 3)", when offered: in the gap between the edit buttons and the run button,
    /// clear of both, so it moves nothing; as high as the gap allows, at most a button's height.
    QRect hint;
};

Placement place(int panelHeight);

/// The lowest panel that holds every button whole; the strip at the bottom leaves the panel
/// at least this much.
int minimumHeight();

} // namespace instructioncolumn
