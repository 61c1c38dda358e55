#pragma once

#include "app/aids/traillayer.h"
#include "core/engine/clock.h"
#include "core/state/unitstate.h"
#include "paper/trailpainter.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QSize>

class Announcer;
class LineListBox;
class QAction;
class QLabel;
class QPainter;
class RunSession;
class Timeline;
class TrackView;

/// What the window shows about a run: the trail and the crash ring on the track, the marks in
/// the list, the sentence under the track and the timeline. They hear of a run only from the
/// session, in one place (connectTo), and read its record; they never change a run.
class RunAids : public QObject
{
    Q_OBJECT

public:
    /// The window's controls the aids draw on; every pointer outlives the aids.
    struct Parts
    {
        RunSession *session = nullptr;
        UnitState *state = nullptr;
        Clock *clock = nullptr;
        TrackView *view = nullptr;
        LineListBox *list = nullptr;
        QLabel *story = nullptr;
        Announcer *announcer = nullptr;
        Timeline *timeline = nullptr;
        QAction *trailItem = nullptr;    ///< "Spår"
        QAction *timelineItem = nullptr; ///< "Tidslinje"
    };

    explicit RunAids(Parts parts, QObject *parent = nullptr);
    ~RunAids() override;

    /// Wires the aids to the session, the timeline and the "Visa" menu: the one place they are
    /// connected.
    void connectTo(RunSession &session);

    /// A track was chosen: no run is shown, the timeline has the track's barriers.
    void trackChosen();
    /// What the aids said about the end of the shown run goes: the red line, the sentence.
    void forgetRunEnd();
    /// Says `text` in the strip under the track and to a screen reader.
    void tell(const QString &text);
    /// The truck was placed during a run: the timeline's cursor follows it.
    void frame();

    /// The line of the shown run whose trail passes near `picturePos`, while it may be picked;
    /// -1 when none.
    int lineAt(QPoint picturePos) const;
    /// What covers the trail, in track-picture coordinates: the truck while it stands still,
    /// the barriers, the crash picture and ring. The trail's labels go beside them.
    QList<QRectF> obstacles() const;
    /// The finished trail, kept as a picture.
    const TrailLayer &trail() const { return trail_; }
    /// Where the trail's labels went at the last paint.
    const trailpainter::Layout &labels() const { return labels_.current(); }

    /// How high the strip at the bottom is: 3 pixels, or room for the sentence and the timeline,
    /// in `room` (the strip's width and the most height it may take).
    int stripHeight(bool trackOnView, QSize room) const;
    /// The sentence and the timeline in the strip.
    void placeStrip(bool trackOnView, QSize room);

    /// Draws the trail of the shown run (under the truck) and its crash ring (over everything).
    void paintTrail(QPainter &painter);
    void paintRing(QPainter &painter) const;

signals:
    /// The strip's contents changed: its height may have to follow.
    void stripChanged();

private:
    void runStarted();
    void lineStarted(int line);
    void held(int next);
    void released();
    void runEnded();
    void replayMoved(qint64 ms);
    void replayEnded();
    int storyHeight(int width) const;

    Parts parts_;
    trailpainter::LayoutCache labels_;
    TrailLayer trail_;                ///< the finished trail kept as a picture: a frame copies it
    Clock::TimerId cursorTimer_ = -1; ///< moves the timeline's cursor during a run
};
