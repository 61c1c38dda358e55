#pragma once

#include <QObject>

class Timeline;

/// Drags a barrier's band on the timeline sideways to set where the barrier starts its round:
/// the band's pattern follows the pointer in steps of a tick (250 ms). It watches the timeline
/// (an event filter), so the timeline itself stays as the main window has it.
class PhaseDrag : public QObject
{
    Q_OBJECT

public:
    PhaseDrag(Timeline &timeline, QObject *parent = nullptr);

    /// The places in the round (0 to 51) the bands show now; -1 for a barrier not shown.
    void setPhases(int phase1, int phase2);

    /// The place in the round that a drag of `dx` pixels makes of `phase`.
    int draggedPhase(int phase, int dx) const;

signals:
    /// A band is grabbed: what it is dragged to is one step.
    void dragStarted();
    /// Barrier `which` (1 or 2) is to start its round at `phase`.
    void phaseDragged(int which, int phase);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Timeline &timeline_;
    int phases_[2] = {-1, -1};
    int dragging_ = 0; ///< 1 or 2 while a band is dragged
    int pressX_ = 0;
    int pressPhase_ = 0;
};
