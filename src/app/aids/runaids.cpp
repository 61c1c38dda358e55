#include "app/aids/runaids.h"

#include "app/aids/timeline.h"
#include "app/session/runsession.h"
#include "app/widgets/announcer.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/widgets/trackpicture.h"
#include "app/widgets/trackview.h"
#include "core/engine/replay.h"
#include "core/engine/runstory.h"

#include <QAction>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int stripBevel = 3;
constexpr int storyRowHeight = 24;
constexpr int cursorTickMs = 40;

/// The lines that end a run by what they are: a crash, a refused load, a line that cannot be
/// run. A stop is no fault of the line.
std::optional<int> faultyLine(const RunRecord &record)
{
    for (const RunStep &step : record.steps) {
        if (step.endedBy == LineEnd::Crash || step.endedBy == LineEnd::RefusedLoad ||
            step.endedBy == LineEnd::Unreadable)
            return step.line;
    }
    return std::nullopt;
}

} // namespace

RunAids::RunAids(Parts parts, QObject *parent) : QObject(parent), parts_(parts)
{
    // A pause places the truck nowhere: the timeline's cursor goes on by itself. It only reads.
    cursorTimer_ = parts_.clock->addTimer(cursorTickMs, [this] { frame(); });
}

RunAids::~RunAids()
{
    parts_.clock->stop(cursorTimer_);
}

void RunAids::connectTo(RunSession &session)
{
    connect(&session, &RunSession::runStarted, this, &RunAids::runStarted);
    connect(&session, &RunSession::lineStarted, this, &RunAids::lineStarted);
    connect(&session, &RunSession::heldBefore, this, &RunAids::held);
    connect(&session, &RunSession::released, this, &RunAids::released);
    connect(&session, &RunSession::runEnded, this, &RunAids::runEnded);
    connect(&session, &RunSession::shownRunChanged, parts_.view, qOverload<>(&QWidget::update));
    connect(&session, &RunSession::replayMoved, this, &RunAids::replayMoved);
    connect(&session, &RunSession::replayEnded, this, &RunAids::replayEnded);
    connect(parts_.timeline, &Timeline::scrubbed, &session, &RunSession::replayAt);
    connect(parts_.trailItem, &QAction::toggled, parts_.view, qOverload<>(&QWidget::update));
    connect(parts_.timelineItem, &QAction::toggled, this, &RunAids::stripChanged);
    connect(parts_.list, &QListWidget::itemSelectionChanged, parts_.view,
            qOverload<>(&QWidget::update));
}

void RunAids::runStarted()
{
    forgetRunEnd();
    parts_.timeline->setRecord(&parts_.session->recorder().current());
    parts_.timeline->setScrubbable(false);
    parts_.timeline->setTimeMark(0);
    parts_.clock->start(cursorTimer_);
    emit stripChanged();
    parts_.view->update();
}

void RunAids::lineStarted(int line)
{
    parts_.list->setRunningLine(line);
    parts_.timeline->setRecord(&parts_.session->recorder().current()); // the new line's mark
    parts_.view->update(); // the number and sign of the new line
}

void RunAids::frame()
{
    // The truck's moment, read from the clock as the runner stamps its record: the record's last
    // line began at or before it.
    const RunSession &session = *parts_.session;
    if (!session.running() || session.replaying())
        return;
    const RunRecord &run = session.recorder().current();
    const qint64 lineStart = run.steps.isEmpty() ? 0 : run.steps.last().t0;
    parts_.timeline->followRun(std::max(parts_.clock->now() - run.startTime, lineStart));
}

void RunAids::held(int next)
{
    parts_.list->setRunningLine(next);
    const RunRecord &run = parts_.session->recorder().current();
    parts_.timeline->setRecord(&run);
    parts_.timeline->setTimeMark(replay::endOf(run));
    parts_.timeline->setScrubbable(true);
    parts_.view->update(); // the truck that stands still has the trail's labels beside it
}

void RunAids::released()
{
    parts_.timeline->setScrubbable(false);
    parts_.view->update();
}

void RunAids::runEnded()
{
    parts_.clock->stop(cursorTimer_);
    parts_.list->setRunningLine(-1);
    const RunRecord *run = parts_.session->shownRun();
    if (!run)
        return;
    // A demonstration's lines are the sample's, not the ones in the list now.
    parts_.list->setFailedLine(run->demonstration ? -1 : faultyLine(*run).value_or(-1));
    const QString story = runstory::endText(*run);
    parts_.story->setText(story);
    // A screen reader hears the sentence as the label's name changes.
    parts_.story->setAccessibleName(story);
    parts_.timeline->setRecord(run);
    parts_.timeline->setTimeMark(replay::endOf(*run));
    parts_.timeline->setScrubbable(true);
    emit stripChanged();
    parts_.view->update();
}

void RunAids::replayMoved(qint64 ms)
{
    const RunRecord *run = parts_.session->shownRun();
    if (!run)
        return;
    // The list shows the lines of this run only while nothing has changed them.
    const bool sameLines = !parts_.session->shownRunOutdated() && !run->demonstration;
    parts_.list->setRunningLine(sameLines ? replay::lineAt(*run, ms) : -1);
}

void RunAids::replayEnded()
{
    parts_.list->setRunningLine(parts_.session->heldNext());
    if (const RunRecord *run = parts_.session->shownRun())
        parts_.timeline->setTimeMark(replay::endOf(*run));
}

void RunAids::trackChosen()
{
    parts_.timeline->setBarriers(parts_.state->GATE1, parts_.state->GATE2,
                                 parts_.state->barrierStart);
    parts_.timeline->setRecord(nullptr); // and the axis back to 0 s
    parts_.timeline->setScrubbable(false);
    parts_.list->setRunningLine(-1);
    forgetRunEnd();
    emit stripChanged();
    parts_.view->update();
}

void RunAids::forgetRunEnd()
{
    parts_.list->setFailedLine(-1);
    parts_.story->clear();
    parts_.story->setAccessibleName(QString());
    parts_.announcer->clear();
}

void RunAids::tell(const QString &text)
{
    parts_.story->setText(text);
    parts_.story->setAccessibleName(text);
    emit stripChanged();
    parts_.announcer->say(text);
}

int RunAids::lineAt(QPoint picturePos) const
{
    const RunRecord *run = parts_.session->shownRun();
    if (!run || parts_.session->running() || parts_.session->shownRunOutdated() ||
        !parts_.trailItem->isChecked() || !parts_.list->isEnabled())
        return -1;
    const int line = trailpainter::lineNear(*run, picturePos);
    return line < parts_.list->count() ? line : -1;
}

QList<QRectF> RunAids::obstacles() const
{
    TrackView &view = *parts_.view;
    const RunSession &session = *parts_.session;
    const QPoint origin = view.bana().geometry().topLeft();
    QList<QRectF> covering;
    // A truck on the move passes over the labels; one that stands still would hide them.
    const bool truckStill = (!session.running() || session.held()) && !session.replaying();
    for (const TrackPicture *p : {&view.Bil(), &view.Krock(), &view.Bom1(), &view.bom2()}) {
        if (p->isVisible() && (p != &view.Bil() || truckStill))
            covering << QRectF(p->geometry().translated(-origin));
    }
    if (const RunRecord *run = session.shownRun(); run && !session.running()) {
        if (const auto ring = trailpainter::crashRect(*run))
            covering << *ring;
    }
    return covering;
}

void RunAids::paintTrail(QPainter &painter)
{
    const RunSession &session = *parts_.session;
    const RunRecord *run = session.shownRun();
    if (!run || !parts_.trailItem->isChecked())
        return;
    trailpainter::Look look;
    look.faded = session.shownRunOutdated();
    look.selectedLine = look.faded ? -1 : lines::selected(parts_.list);
    if (session.running())
        look.live = session.truckPose();
    const QRectF picture(QPointF(0, 0), parts_.view->bana().geometry().size());
    trail_.paint(painter, parts_.view->bana().picture(), *run, look,
                 labels_.layoutFor(*run, obstacles(), picture));
}

void RunAids::paintRing(QPainter &painter) const
{
    if (const RunRecord *run = parts_.session->shownRun(); run && !parts_.session->running())
        trailpainter::paintCrash(painter, *run);
}

int RunAids::storyHeight(int width) const
{
    if (parts_.story->text().isEmpty())
        return storyRowHeight;
    return std::max(storyRowHeight, parts_.story->heightForWidth(std::max(0, width - 16)) + 4);
}

int RunAids::stripHeight(bool trackOnView, QSize room) const
{
    if (!trackOnView)
        return stripBevel;
    const bool withTimeline = parts_.timelineItem->isChecked();
    const bool story = withTimeline || !parts_.story->text().isEmpty();
    const UnitState &s = *parts_.state;
    const int timelineHeight = withTimeline ? Timeline::preferredHeight(s.GATE1, s.GATE2) : 0;
    const int wanted = stripBevel + (story ? storyHeight(room.width()) : 0) + timelineHeight;
    // The rest of the window keeps its room: a sentence longer than the strip may take shows its
    // first lines.
    return std::min(wanted, std::max(stripBevel + timelineHeight, room.height()));
}

void RunAids::placeStrip(bool trackOnView, QSize room)
{
    const int width = room.width();
    const UnitState &s = *parts_.state;
    const bool withTimeline = trackOnView && parts_.timelineItem->isChecked();
    const int timelineHeight = Timeline::preferredHeight(s.GATE1, s.GATE2);
    const int strip = stripHeight(trackOnView, room);
    const int story = std::max(0, strip - stripBevel - (withTimeline ? timelineHeight : 0));
    // Cut short, the sentence shows as many whole lines as fit, from its start; the whole of it
    // is in the tooltip, and a screen reader has been told it all.
    QLabel &label = *parts_.story;
    const bool cut = story < storyHeight(width);
    const int line = label.fontMetrics().lineSpacing();
    label.setAlignment(Qt::AlignLeft | (cut ? Qt::AlignTop : Qt::AlignVCenter));
    label.setToolTip(cut ? label.text() : QString());
    label.setGeometry(8, stripBevel, std::max(0, width - 16),
                      cut ? std::max(1, story / line) * line : story);
    label.setVisible(strip > stripBevel);
    parts_.timeline->setGeometry(0, stripBevel + story, width, timelineHeight);
    parts_.timeline->setVisible(withTimeline);
}
