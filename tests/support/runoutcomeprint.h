#pragma once

#include "core/engine/runoutcome.h"

#include <ostream>

// A failing comparison of outcomes shows their names.
inline void PrintTo(RunOutcome outcome, std::ostream *os)
{
    *os << runOutcomeName(outcome).toStdString();
}
