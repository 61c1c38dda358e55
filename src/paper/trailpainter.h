#pragma once

// The trail, the crash ring and the truck's outline on any painter: the window's aids draw them
// on the track, the printed page on paper. They read the run's record and draw; they never change
// a run.

#include "core/engine/runrecord.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <optional>

class QPainter;

/// The trail of a run on the track picture, in picture coordinates: each line's stretch, its
/// number in a small circle where it begins, a turn as a short arc with its degrees, a pause as
/// a small clock with its milliseconds, a load as a log; and a red ring where the run crashed.
namespace trailpainter {

struct Look
{
    bool faded = false;    ///< the list has changed since the run: the trail no longer matches
    int selectedLine = -1; ///< this line's stretch is highlighted
    /// During a run, where the truck stands now: the line in progress reaches up to it.
    std::optional<Pose> live;
    /// The stretches' colour, where two runs share one picture; trailColour() when none.
    std::optional<QColor> colour;
};

/// The colour of the stretches.
QColor trailColour();
/// The colour of a highlighted stretch.
QColor selectedColour();
/// The colour of the crash ring.
QColor crashColour();

/// A label of the trail: a line's number, a turn's degrees, a pause's clock with its
/// milliseconds, a load's log. Each belongs to the point where its line begins.
struct Label
{
    enum class Kind
    {
        Number,
        Turn,
        Pause,
        Load
    };
    Kind kind = Kind::Number;
    int step = 0;   ///< index in the record's steps
    int line = 0;   ///< index in the list
    QPointF anchor; ///< where its line begins
    QRectF box;     ///< where it is drawn

    friend bool operator==(const Label &, const Label &) = default;
};

/// Where the labels of a run go. Labels that found no room are not in it.
struct Layout
{
    QList<Label> labels;
};

/// Places the labels of `record` clear of `obstacles` (the pictures over the trail: the truck,
/// the barriers, the crash mark) and of each other, inside `area` when it is given: each as near
/// its line's start as there is room, the failed line's and the pauses' first; where a crowd
/// leaves no room the least important are left out.
Layout layout(const RunRecord &record, const QList<QRectF> &obstacles, const QRectF &area = {});

/// What a paint draws: the whole trail, or all of it but the stretch of the line in progress,
/// the part that stays as it is while the truck drives on.
enum class Part
{
    Whole,
    WithoutLiveStretch
};

/// Draws the trail of `record` with `look` and its labels as `labels` places them; the painter is
/// in picture coordinates. Only what reaches the painter's clip is drawn. Labels go on whole
/// pixels of the picture, so a drawing comes out the same wherever the picture lies.
void paint(QPainter &painter, const RunRecord &record, const Look &look, const Layout &labels,
           Part part = Part::Whole);
/// The same with the labels placed on nothing but the trail itself.
void paint(QPainter &painter, const RunRecord &record, const Look &look);
/// Draws the red ring where `record` crashed, if it did; it goes over the truck.
void paintCrash(QPainter &painter, const RunRecord &record);
/// What the crash ring covers; nothing when the run did not crash.
std::optional<QRectF> crashRect(const RunRecord &record);

/// How far beside its line the drawing of a stretch reaches.
inline constexpr double stretchReach = 8;
/// The stretch of `step` as it is drawn, from the centre of where it began to the centre of where
/// it ended, or of `truck` for the line in progress; nothing for a step that does not move the
/// truck.
std::optional<QLineF> stretchOf(const RunStep &step, const std::optional<Pose> &truck = {});
/// The stretch of the line in progress: the one part of the trail that changes from frame to
/// frame. Nothing when no run is in progress or its last line does not move the truck.
std::optional<QLineF> liveStretch(const RunRecord &record, const Look &look);
/// What the drawing of a step covers besides its stretch: its turn's arc; empty for others.
QRectF signCover(const RunStep &step);
/// What the drawing of a label covers, its leader included.
QRectF labelCover(const Label &label);

/// The layout of the shown run, kept until the run, the obstacles or the area change: a frame
/// of a run places no labels, a new line places them once.
class LayoutCache
{
public:
    const Layout &layoutFor(const RunRecord &record, const QList<QRectF> &obstacles,
                            const QRectF &area);
    /// The layout last given out.
    const Layout &current() const { return layout_; }

private:
    struct Key
    {
        const RunRecord *record = nullptr;
        qsizetype steps = 0;
        qint64 lastStart = 0;
        LineEnd lastEnd = LineEnd::Done;
        QList<QRectF> obstacles;
        QRectF area;
        friend bool operator==(const Key &, const Key &) = default;
    };
    std::optional<Key> key_;
    Layout layout_;
};

/// The line (index in the list) whose trail passes nearest `point`, within `reach` pixels; -1
/// when none does.
int lineNear(const RunRecord &record, QPoint point, int reach = 8);

} // namespace trailpainter
