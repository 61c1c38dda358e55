#pragma once

#include "core/engine/runlistener.h"

class TForm1;

/// The window listening to the runner for its aids: what a run does as it happens. Wired once,
/// in TForm1's constructor, after the recorder, so the record is up to date when it hears. The
/// end of a run reaches the aids through the stage, once the window has done its part.
class WindowAids : public RunListener
{
public:
    explicit WindowAids(TForm1 &form) : form_(form) {}

    void runStarted(const RunRecord &frame) override;
    void lineStarted(const RunStep &step) override;

private:
    TForm1 &form_;
};
