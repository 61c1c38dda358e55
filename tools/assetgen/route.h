#pragma once

#include <QPoint>
#include <QStringList>
#include <vector>

/// Where the truck stands: centre PX, PY and heading CARDIR.
struct Pose
{
    int px = 0;
    int py = 0;
    int heading = 0;
};

/// Every pose a program puts the truck in, step by step, from a track's start.
struct Route
{
    std::vector<Pose> poses;  ///< every step of every move and turn, the start first
    std::vector<Pose> tested; ///< the poses the collision test sees (frame steps, turn steps)
    std::vector<Pose> loads;  ///< where "Lasta" lines are carried out
    Pose end;
};

/// Follows `program` from the start of track `track` with the runner's exact motion.
Route traceRoute(int track, const QStringList &program);
