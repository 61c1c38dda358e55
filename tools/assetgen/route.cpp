/*
 * Follows a program from the track's start and records where the truck goes, without judging
 * whether it may. One pose is carried through the commands and copied into poses after each
 * change, so the last of them equals end. tested holds a subset in the same order: the start, the
 * frame steps of a drive and every turn step.
 */
#include "route.h"

#include "core/engine/motion.h"
#include "core/program/instruction.h"
#include "core/track/catalogue.h"
#include "truckgeometry.h"

Route traceRoute(int track, const QStringList &program)
{
    const TrackInfo &t = catalogue::track(track);
    const QSize start = truckgeometry::pictureSize(t.startDir);
    // The track gives the picture's centre, while the pose holds its top left corner.
    Pose p{t.bx - start.width() / 2, t.by - start.height() / 2, t.startDir};

    Route r;
    r.poses.push_back(p);
    r.tested.push_back(p);
    for (const QString &line : program) {
        const instruction::Split s = instruction::split(line);
        // A command without a value counts as 0.
        const qint32 v = s.value.value_or(0);
        switch (s.command) {
        case Command::Forward:
        case Command::Backward: {
            motion::Move m(p.heading, v, s.command == Command::Forward);
            for (qint64 z = 1; z <= m.drive(); ++z) {
                const QPoint d = m.step(z);
                p.px += d.x();
                p.py += d.y();
                r.poses.push_back(p);
                if (motion::isFrameStep(z, m.drive()))
                    r.tested.push_back(p);
            }
            break;
        }
        case Command::TurnRight:
        case Command::TurnLeft:
            for (int i = 0; i < motion::turnSteps(v); ++i) {
                // A turn changes the heading alone; the position stays put.
                p.heading = motion::turnStep(p.heading, s.command == Command::TurnRight);
                r.poses.push_back(p);
                r.tested.push_back(p);
            }
            break;
        case Command::Load:
            // Loading notes the current pose and moves nothing.
            r.loads.push_back(p);
            break;
        case Command::Pause:
        case Command::None:
            break;
        }
    }
    r.end = p;
    return r;
}
