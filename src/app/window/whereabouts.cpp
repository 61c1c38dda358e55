// "Var är lastbilen?": where the truck stands, said in the strip under the track and to a screen
// reader. The measuring is the core's (core/engine/whereabouts); this only wires it.

#include "core/engine/whereabouts.h"
#include "app/aids/runaids.h"
#include "app/session/runsession.h"
#include "app/widgets/announcer.h"
#include "app/window/unit1.h"
#include "core/engine/probes.h"

#include <QLabel>

void TForm1::whereIsTruckClick()
{
    if (!currentTrack() || trackHidden() || fbana.isNull()) {
        announcer->say(whereabouts::noTrack());
        return;
    }
    const Pose pose = session_->truckPose();
    // A replay shows the truck of another moment; the pose told is where it stands.
    const QSize truck = session_->replaying() ? whereabouts::pictureSize(pose.heading)
                                              : session_->stage().truckSize();
    const whereabouts::Report report = whereabouts::measure(
        fbana, pose, truck, probes::lookup(session_->stage().probeMemo(), pose.heading),
        state_.GETLOG);
    aids_->tell(whereabouts::sentence(report));
}
