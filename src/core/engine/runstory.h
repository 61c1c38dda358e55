#pragma once

#include "core/engine/runrecord.h"

#include <optional>

/// How a run ended, told in one sentence a ten-year-old understands: what happened, on which
/// line, and for a closed barrier when it opened. It never says what number to type.
namespace runstory {

/// The sentence for the strip under the track; empty when the run reached the goal with all
/// it needed.
QString endText(const RunRecord &record);

/// The sentence for lines that ran out with the truck partly on the goal.
QString partlyInGoalText();

/// The line (index in the list) whose end ended the run: a crash, a refused load, a line that
/// could not be run, the line a stop came in. Nothing for a run that reached the goal or ran
/// out of lines.
std::optional<int> failedLine(const RunRecord &record);

/// The crash of the run, if it crashed.
std::optional<RunEvent> crashOf(const RunRecord &record);

/// Seconds with one decimal and a decimal comma: "2,3".
QString seconds(qint64 ms);

} // namespace runstory
