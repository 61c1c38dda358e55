/*
 * Passes the start of a run and of each line straight on to the form.
 */
#include "app/window/windowaids.h"

#include "app/window/unit1.h"

void WindowAids::runStarted(const RunRecord &frame)
{
    (void)frame;
    form_.aidsRunStarted();
}

void WindowAids::lineStarted(const RunStep &step)
{
    form_.aidsLineStarted(step.line);
}
