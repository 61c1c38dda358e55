#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class TrackEditorWindow;
struct TrackData;

/// The track editor's picture from the keyboard, while it has the focus: the arrow keys move
/// the truck's start under the tool "Start" and a barrier under its tool (1 px, with Shift
/// 10 px), each press one step of the history and a held key's repeats one with it; Enter puts
/// the tool's barrier in the middle of what the view shows, as a click there does; Delete takes
/// it away, as "Ta bort bom 1/2" does. It also keeps the picture's accessible description,
/// where a screen reader finds the start, the heading and the barriers.
class CanvasKeys : public QObject
{
    Q_OBJECT

public:
    explicit CanvasKeys(TrackEditorWindow &window);

    /// "Lastbilen startar med mitten vid x 250, y 650 och pekar uppåt (90°). Bom 1 har sitt
    /// övre vänstra hörn vid x 150, y 400. Ingen bom 2."
    static QString describe(const TrackData &track);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Moves what the tool places by `by`; false when the tool places nothing. What it cannot
    /// move, the tool says in the status bar.
    bool move(QPoint by, bool repeated);
    bool putBarrier();
    bool removeBarrier();
    void describeCanvas();

    TrackEditorWindow &window_;
    const QObject *canvas_; ///< the picture whose keys are taken
};
