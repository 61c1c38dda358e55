#pragma once

#include <QPoint>

/// The exact motion of a move and a turn.
namespace motion {

/// CARDIR × this, in double precision, is the angle of a heading.
constexpr double radiansPerDegree = 0.017453292519943295;

/// A move of V pixels along (forward) or against (backward) the heading.
class Move
{
public:
    Move(int cardir, qint32 value, bool forward);

    int x() const { return x_; }            ///< X: cos × V, rounded half to even
    int y() const { return y_; }            ///< Y: sin × V, rounded half to even
    qint64 drive() const { return drive_; } ///< DRIVE: the number of steps

    /// Step z (1 … DRIVE, in order): how PX and PY change.
    QPoint step(qint64 z);

private:
    double cos_;
    double sin_;
    int x_;
    int y_;
    qint64 drive_;
    bool forward_;
    qint64 xd_ = 0;
    qint64 yd_ = 0;
};

/// Whether step z of a move of `drive` steps is drawn and tested (and followed by a wait).
bool isFrameStep(qint64 z, qint64 drive);

/// The number of 15-degree steps of a turn by V degrees: V div 15.
int turnSteps(qint32 value);

/// The heading after one step: right turns clockwise on the screen (CARDIR − 15).
int turnStep(int cardir, bool right);

} // namespace motion
