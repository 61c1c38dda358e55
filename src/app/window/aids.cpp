// What the window shows about a run: the trail on the track, the marks in the list, the
// sentence in the strip at the bottom. All of it reads the record of the run.

#include "app/aids/rulerpainter.h"
#include "app/aids/timeline.h"
#include "app/aids/traillayer.h"
#include "app/aids/trailpainter.h"
#include "app/widgets/announcer.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/trackpicture.h"
#include "app/widgets/trackview.h"
#include "app/window/unit1.h"
#include "app/window/windowaids.h"
#include "app/window/windowstage.h"
#include "core/engine/probes.h"
#include "core/engine/replay.h"
#include "core/engine/runstory.h"
#include "core/track/placement.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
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

void TForm1::buildAids()
{
    viewMenu = new QMenu(QStringLiteral("&Visa"), MainMenu1);
    MainMenu1->insertMenu(MenuItem3->menuAction(), viewMenu);
    trailItem = viewMenu->addAction(QStringLiteral("&Spår"));
    timelineItem = viewMenu->addAction(QStringLiteral("&Tidslinje"));
    for (QAction *item : {trailItem, timelineItem}) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    whereItem = viewMenu->addAction(QStringLiteral("&Var är lastbilen?"));
    whereItem->setShortcut(Qt::Key_F2);
    connect(whereItem, &QAction::triggered, this, &TForm1::whereIsTruckClick);
    connect(trailItem, &QAction::toggled, trackView, qOverload<>(&QWidget::update));
    connect(timelineItem, &QAction::toggled, this, &TForm1::layoutStrip);

    storyLabel = new QLabel(Panel1);
    storyLabel->setTextFormat(Qt::PlainText);
    // "Var är lastbilen?" tells more than one line holds in a narrow window.
    storyLabel->setWordWrap(true);
    storyLabel->hide();
    announcer = new Announcer(clientArea);
    timeline = new Timeline(Panel1);
    timeline->hide();
    connect(timeline, &Timeline::scrubbed, this, &TForm1::replayAt);

    escapeAction_ = new QAction(this);
    escapeAction_->setShortcut(Qt::Key_Escape);
    escapeAction_->setShortcutContext(Qt::WindowShortcut);
    escapeAction_->setEnabled(false);
    addAction(escapeAction_);
    connect(escapeAction_, &QAction::triggered, this, [this] {
        if (galleryClosable())
            starpanelClick();
        else if (replaying_)
            endReplay();
        else if (held())
            stopRun();
    });

    trackView->setOverlay(TrackView::Layer::UnderTruck, [this](QPainter &painter) {
        const RunRecord *run = shownRun();
        if (!run || !trailItem->isChecked())
            return;
        trailpainter::Look look;
        look.faded = trailOutdated_;
        look.selectedLine = trailOutdated_ ? -1 : selectedLine();
        if (running())
            look.live = Pose{state.PX, state.PY, state.CARDIR, state.LOGLOADED};
        const QRectF picture(QPointF(0, 0), bana->geometry().size());
        trailPicture->paint(painter, bana->picture(), *run, look,
                            trailLabels->layoutFor(*run, trailObstacles(), picture));
    });
    trackView->setOverlay(TrackView::Layer::OnTop, [this](QPainter &painter) {
        if (const RunRecord *run = shownRun(); run && !running())
            trailpainter::paintCrash(painter, *run);
        if (rulerPoint_) {
            const QRect area =
                (trackView->rect() & bana->geometry()).translated(-bana->geometry().topLeft());
            rulerpainter::paint(painter, QPoint(rulerFrom_.x, rulerFrom_.y), *rulerPoint_,
                                rulerLines(), area);
        }
    });
    connect(ListBox1, &QListWidget::itemSelectionChanged, trackView, qOverload<>(&QWidget::update));

    trailLabels = std::make_unique<trailpainter::LayoutCache>();
    trailPicture = std::make_unique<TrailLayer>();
    // A pause places the truck nowhere: the timeline's cursor goes on by itself. It only reads.
    cursorTimer_ = clock.addTimer(cursorTickMs, [this] { aidsFrame(); });
    aids = std::make_unique<WindowAids>(*this);
}

QList<QRectF> TForm1::trailObstacles() const
{
    const QPoint origin = bana->geometry().topLeft();
    QList<QRectF> covering;
    // A truck on the move passes over the labels; one that stands still would hide them.
    const bool truckStill = (!running() || held_) && !replaying_;
    for (const TrackPicture *p : {Bil, Krock, Bom1, bom2}) {
        if (p->isVisible() && (p != Bil || truckStill))
            covering << QRectF(p->geometry().translated(-origin));
    }
    if (const RunRecord *run = shownRun(); run && !running()) {
        if (const auto ring = trailpainter::crashRect(*run))
            covering << *ring;
    }
    return covering;
}

const RunRecord *TForm1::shownRun() const
{
    if (!runShown_)
        return nullptr;
    if (running())
        return &recorder.current();
    return recorder.last() ? &*recorder.last() : nullptr;
}

void TForm1::aidsRunStarted()
{
    endReplay();
    runShown_ = true;
    forgetRunEnd();
    timeline->setRecord(&recorder.current());
    timeline->setScrubbable(false);
    timeline->setCursor(0);
    clock.start(cursorTimer_);
    layoutStrip();
    trackView->update();
}

void TForm1::aidsLineStarted(int line)
{
    ListBox1->setRunningLine(line);
    timeline->setRecord(&recorder.current()); // the new line's mark
    trackView->update();                      // the number and sign of the new line
}

void TForm1::aidsFrame()
{
    // The truck's moment, read from the clock as the runner stamps its record: the record's last
    // line began at or before it.
    if (!running() || replaying_)
        return;
    const RunRecord &run = recorder.current();
    const qint64 lineStart = run.steps.isEmpty() ? 0 : run.steps.last().t0;
    timeline->followRun(std::max(clock.now() - run.startTime, lineStart));
}

void TForm1::aidsHeld(bool holding)
{
    if (holding) {
        const RunRecord &run = recorder.current();
        timeline->setRecord(&run);
        timeline->setCursor(replay::endOf(run));
    } else {
        endReplay();
    }
    timeline->setScrubbable(holding);
    trackView->update(); // the truck that stands still has the trail's labels beside it
}

void TForm1::aidsRunEnded()
{
    clock.stop(cursorTimer_);
    ListBox1->setRunningLine(-1);
    const RunRecord *run = shownRun();
    if (!run)
        return;
    // A demonstration's lines are the sample's, not the ones in the list now.
    ListBox1->setFailedLine(run->demonstration ? -1 : faultyLine(*run).value_or(-1));
    const QString story = runstory::endText(*run);
    storyLabel->setText(story);
    // A screen reader hears the sentence as the label's name changes.
    storyLabel->setAccessibleName(story);
    timeline->setRecord(run);
    timeline->setCursor(replay::endOf(*run));
    timeline->setScrubbable(true);
    enableEscape();
    layoutStrip();
    trackView->update();
}

void TForm1::aidsTrackChosen()
{
    endReplay();
    runShown_ = false;
    timeline->setBarriers(state.GATE1, state.GATE2);
    timeline->setRecord(nullptr); // and the axis back to 0 s
    timeline->setScrubbable(false);
    ListBox1->setRunningLine(-1);
    forgetRunEnd();
    layoutStrip();
    trackView->update();
}

void TForm1::forgetRunEnd()
{
    trailOutdated_ = false;
    ListBox1->setFailedLine(-1);
    storyLabel->clear();
    storyLabel->setAccessibleName(QString());
    announcer->clear();
}

void TForm1::aidsListChanged()
{
    endReplay();
    // What was said about the last run no longer holds for the list.
    announcer->clear();
    if (runShown_ && !trailOutdated_) {
        trailOutdated_ = true;
        trackView->update();
    }
}

void TForm1::trailClicked(QPoint picturePos)
{
    const RunRecord *run = shownRun();
    if (!run || running() || trailOutdated_ || !trailItem->isChecked() || !ListBox1->isEnabled())
        return;
    const int line = trailpainter::lineNear(*run, picturePos);
    if (line < 0 || line >= ListBox1->count())
        return;
    selectLine(line);
    ListBox1Click();
}

int TForm1::storyHeight() const
{
    if (storyLabel->text().isEmpty())
        return storyRowHeight;
    const int width = std::max(0, clientArea->width() - 16);
    return std::max(storyRowHeight, storyLabel->heightForWidth(width) + 4);
}

int TForm1::stripHeight() const
{
    if (!currentTrack() || !storyLabel)
        return stripBevel;
    const bool withTimeline = timelineItem->isChecked();
    const bool story = withTimeline || !storyLabel->text().isEmpty();
    return stripBevel + (story ? storyHeight() : 0) +
           (withTimeline ? Timeline::preferredHeight(state.GATE1, state.GATE2) : 0);
}

void TForm1::layoutStrip()
{
    const int height = stripHeight();
    placeStripContents();
    if (Panel1->height() == height)
        return;
    alignControls();
    resizeTrackArea(false);
}

void TForm1::showTruckAt(const Pose &pose)
{
    stage->loadTruck(probes::truckFileName(pose.heading, pose.log));
    placeTrack(placement::follow(trackArea(), bana->geometry().size(), QPoint(pose.x, pose.y)),
               pose.x, pose.y);
}

void TForm1::placeStripContents()
{
    const int story = storyHeight();
    storyLabel->setGeometry(8, stripBevel, std::max(0, clientArea->width() - 16), story);
    storyLabel->setVisible(stripHeight() > stripBevel);
    const bool withTimeline = currentTrack() && timelineItem->isChecked();
    timeline->setGeometry(0, stripBevel + story, clientArea->width(),
                          Timeline::preferredHeight(state.GATE1, state.GATE2));
    timeline->setVisible(withTimeline);
}

void TForm1::replayAt(qint64 ms)
{
    const RunRecord *run = shownRun();
    if (!run || (running() && !held_))
        return;
    replaying_ = true;
    enableEscape();
    showTruckAt(replay::poseAt(*run, ms));
    for (const int which : {1, 2}) {
        if (which == 1 ? state.GATE1 : state.GATE2)
            showGateAt(which, replay::barrierAt(*run, which, ms).phase);
    }
    // The list shows the lines of this run only while nothing has changed them.
    const bool sameLines = !trailOutdated_ && !run->demonstration;
    ListBox1->setRunningLine(sameLines ? replay::lineAt(*run, ms) : -1);
}

void TForm1::endReplay()
{
    if (!replaying_)
        return;
    replaying_ = false;
    enableEscape();
    showTruckAt(Pose{state.PX, state.PY, state.CARDIR, state.LOGLOADED});
    if (state.GATE1)
        setgate1();
    if (state.GATE2)
        setgate2();
    ListBox1->setRunningLine(held_ ? heldNext_ : -1);
    if (const RunRecord *run = shownRun())
        timeline->setCursor(replay::endOf(*run));
}

void TForm1::enableEscape()
{
    escapeAction_->setEnabled(galleryClosable_ || held_ || replaying_);
}
