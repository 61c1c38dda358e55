#include "app/window/instructioncolumn.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int left = 275;
constexpr int editWidth = 128;
constexpr int runWidth = 125;
/// The edit buttons start under "  Lägg till", which ends at 128.
constexpr int editStart = 128;
constexpr std::array<int, instructioncolumn::editButtonCount> editHeights{30, 30, 30, 32, 30, 30};
/// The designed gap above each edit button, and the narrowest it may become.
constexpr std::array<int, instructioncolumn::editButtonCount> editGaps{17, 9, 10, 10, 8, 10};
constexpr int minEditGap = 3;
constexpr int runGap = 50;
constexpr int minRunGap = 8;
constexpr int runHeight = 121;
/// Room for the run button's icon and caption.
constexpr int minRunHeight = 40;
constexpr int stepGap = 8;
constexpr int stepHeight = 30;
/// Between the step row and the panel's bottom edge, clear of its bevels.
constexpr int bottomGap = 8;
/// Between the hint button and the buttons above and below it.
constexpr int hintMargin = 2;

constexpr int sum(const std::array<int, instructioncolumn::editButtonCount> &values)
{
    return std::accumulate(values.begin(), values.end(), 0);
}

constexpr int designedHeight = editStart + sum(editGaps) + sum(editHeights) + runGap + runHeight +
                               stepGap + stepHeight + bottomGap;

/// Takes up to `most` of what is still missing.
int take(int &missing, int most)
{
    const int taken = std::clamp(missing, 0, most);
    missing -= taken;
    return taken;
}

} // namespace

namespace instructioncolumn {

int minimumHeight()
{
    return editStart + minEditGap * editButtonCount + sum(editHeights) + minRunGap + minRunHeight +
           stepGap + stepHeight + bottomGap;
}

Placement place(int panelHeight)
{
    int missing = std::max(0, designedHeight - panelHeight);
    const int gapAboveRun = runGap - take(missing, runGap - minRunGap);
    const int run = runHeight - take(missing, runHeight - minRunHeight);
    // The edit gaps narrow together, the widest first, a pixel at a time.
    std::array<int, editButtonCount> gaps = editGaps;
    while (missing > 0) {
        auto widest = std::max_element(gaps.begin(), gaps.end());
        if (*widest <= minEditGap)
            break;
        --*widest;
        --missing;
    }

    Placement p;
    int y = editStart;
    for (int i = 0; i < editButtonCount; ++i) {
        y += gaps[size_t(i)];
        p.editButtons[size_t(i)] = QRect(left, y, editWidth, editHeights[size_t(i)]);
        y += editHeights[size_t(i)];
    }
    const int hintHeight = std::min(stepHeight, gapAboveRun - 2 * hintMargin);
    p.hint = QRect(left, y + (gapAboveRun - hintHeight) / 2, runWidth, std::max(hintHeight, 0));
    y += gapAboveRun;
    p.run = QRect(left, y, runWidth, run);
    y += run + stepGap;
    p.step = QRect(left, y, runWidth, stepHeight);
    return p;
}

} // namespace instructioncolumn
