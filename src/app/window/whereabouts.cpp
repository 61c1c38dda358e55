// "Var är lastbilen?": where the truck stands, said in the strip under the track and to a screen
// reader. The measuring is the core's (core/engine/whereabouts); this only wires it.

#include "core/engine/whereabouts.h"
#include "app/widgets/announcer.h"
#include "app/window/unit1.h"
#include "app/window/windowstage.h"
#include "core/engine/probes.h"

#include <QLabel>

void TForm1::whereIsTruckClick()
{
    if (!currentTrack() || trackHidden() || fbana.isNull()) {
        announcer->say(whereabouts::noTrack());
        return;
    }
    const Pose pose{state.PX, state.PY, state.CARDIR, state.LOGLOADED};
    // A replay shows the truck of another moment; the pose told is where it stands.
    const QSize truck = replaying() ? whereabouts::pictureSize(pose.heading) : stage->truckSize();
    const whereabouts::Report report = whereabouts::measure(
        fbana, pose, truck, probes::lookup(stage->probeMemo(), pose.heading), state.GETLOG);
    tell(whereabouts::sentence(report));
}

void TForm1::tell(const QString &text)
{
    storyLabel->setText(text);
    storyLabel->setAccessibleName(text);
    layoutStrip();
    announcer->say(text);
}
