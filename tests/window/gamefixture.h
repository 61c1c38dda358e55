#pragma once

#include "windowfixture.h"

#include "drive/driveresult.h"

#include <functional>
#include <memory>

/// The committed pictures.
inline const QString dataDir = QStringLiteral(KURVLEK_SOURCE_DIR "/data/");

/// The window on the committed pictures, played as a pupil plays it.
struct Game : Window
{
    Game() { form.state().BDIR = dataDir; }

    bool choose(int track) { return form.MenuItem4Click(form.trackItem(track)); }
    void run(const QStringList &program)
    {
        setLines(program);
        form.BitBtn2Click();
    }
    RunOutcome outcome() const
    {
        return Runner::outcome(form.state(), form.session().runner().stats());
    }

    /// Calls `what` once, at logical time `ms` from now (inside a run's waits).
    void at(qint64 ms, std::function<void()> what)
    {
        auto id = std::make_shared<Clock::TimerId>();
        *id = clock.addTimer(ms, [this, id, what] {
            clock.stop(*id);
            what();
        });
        clock.start(*id);
    }
};
