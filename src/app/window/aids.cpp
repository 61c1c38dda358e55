// The run in the window: the session that conducts it, the aids that show it, and the one place
// where their signals reach the window's controls.

#include "app/aids/rulerpainter.h"
#include "app/aids/runaids.h"
#include "app/aids/timeline.h"
#include "app/attempts/attemptrecorder.h"
#include "app/document/pupildocument.h"
#include "app/session/runsession.h"
#include "app/session/windowstage.h"
#include "app/widgets/announcer.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/widgets/trackpicture.h"
#include "app/widgets/trackview.h"
#include "app/window/instructioncolumn.h"
#include "app/window/unit1.h"
#include "core/engine/probes.h"
#include "core/engine/replay.h"
#include "core/track/placement.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

// Must run before `buildRunSession()`, which hands the label, the announcer, the timeline and the
// two checkable items to `RunAids` and connects `escapeAction_`.
void TForm1::buildAids()
{
    viewMenu = new QMenu(QStringLiteral("&Visa"), MainMenu1);
    MainMenu1->insertMenu(MenuItem3->menuAction(), viewMenu);
    trailItem = viewMenu->addAction(QStringLiteral("&Spår"));
    timelineItem = viewMenu->addAction(QStringLiteral("&Tidslinje"));
    for (QAction *item : {trailItem, timelineItem}) {
        item->setCheckable(true);
        // Checked before anything is connected to the items, so both start switched on without a
        // signal being heard.
        item->setChecked(true);
    }
    whereItem = viewMenu->addAction(QStringLiteral("&Var är lastbilen?"));
    whereItem->setShortcut(Qt::Key_F2);
    connect(whereItem, &QAction::triggered, this, &TForm1::whereIsTruckClick);
    attemptsItem = viewMenu->addAction(QStringLiteral("&Mina försök"));
    connect(attemptsItem, &QAction::triggered, this, &TForm1::attemptsClick);

    storyLabel = new QLabel(Panel1);
    storyLabel->setTextFormat(Qt::PlainText);
    // "Var är lastbilen?" tells more than one line holds in a narrow window.
    storyLabel->setWordWrap(true);
    storyLabel->hide();
    announcer = new Announcer(clientArea);
    timeline = new Timeline(Panel1);
    timeline->hide();

    escapeAction_ = new QAction(this);
    escapeAction_->setShortcut(Qt::Key_Escape);
    escapeAction_->setShortcutContext(Qt::WindowShortcut);
    // Off until `enableEscape()` finds something to end; a disabled action leaves the Escape key
    // to the widget that has the focus.
    escapeAction_->setEnabled(false);
    addAction(escapeAction_);
}

// Builds in order of dependence: the stage first, then the session that owns it, then the aids and
// the attempt recorder, which both take a pointer to the session. The signals are connected last,
// when both ends exist.
void TForm1::buildRunSession()
{
    WindowStage::Parts parts;
    parts.state = &state_;
    parts.clock = &clock_;
    parts.prompter = &prompter_;
    parts.boxParent = this;
    parts.list = ListBox1;
    parts.truck = Bil;
    parts.crash = Krock;
    parts.mask = &fbana;
    parts.memo = Memo1;
    parts.barrierTimers[0] = Bom1timer;
    parts.barrierTimers[1] = Bom2timer;
    // Track and speed are passed as functions, not as numbers, so that each call gives the value
    // of that moment. No track counts as 0.
    parts.trackNumber = [this] { return currentTrack().value_or(0); };
    parts.speed = [this] { return speedFactor(); };
    auto stage = std::make_unique<WindowStage>(std::move(parts));
    // Taken before the pointer is moved into the session. The move hands over ownership but leaves
    // the object at its address, so the connections below can still name it.
    const WindowStage &windowStage = *stage;
    session_ = std::make_unique<RunSession>(state_, clock_, std::move(stage));
    aids_ = std::make_unique<RunAids>(RunAids::Parts{session_.get(), &state_, &clock_, trackView,
                                                     ListBox1, storyLabel, announcer, timeline,
                                                     trailItem, timelineItem});
    RunSession &session = *session_;
    // Every run of the pupil's list is kept as an attempt: work a save must keep.
    auto *attempts = new AttemptRecorder(
        {session_.get(), &state_.work, [this] { return lines::all(ListBox1); }}, this);
    // The list itself has not changed here, but the document is told anew so that it takes notice
    // of the added attempt.
    connect(attempts, &AttemptRecorder::added, this,
            [this] { document_->update(lines::all(ListBox1)); });

    // What only the window can do for the runner.
    connect(&windowStage, &WindowStage::placeWanted, this, &TForm1::placeView);
    connect(&windowStage, &WindowStage::refreshWanted, this, &TForm1::Checkbutts);
    connect(&windowStage, &WindowStage::congratulationsHidden, Panel5, &QWidget::hide);
    connect(&windowStage, &WindowStage::goalReached, this, &TForm1::finishOutcome);
    connect(&windowStage, &WindowStage::demonstrationEnded, this, &TForm1::endDemonstration);

    // The aids: the trail, the crash ring, the list's marks, the sentence and the timeline.
    aids_->connectTo(session);
    connect(aids_.get(), &RunAids::stripChanged, this, &TForm1::layoutStrip);
    trackView->setOverlay(TrackView::Layer::UnderTruck,
                          [this](QPainter &painter) { aids_->paintTrail(painter); });
    trackView->setOverlay(TrackView::Layer::OnTop, [this](QPainter &painter) {
        aids_->paintRing(painter);
        if (const auto &origin = session_->rulerOrigin(); origin && rulerPoint_) {
            // The part of the track picture on view, in picture coordinates. With a view of 600 x
            // 400 and a picture of 2000 x 1500 placed at (-300, -100), the intersection is the
            // whole view, and moving it by (300, 100) gives the area from (300, 100), still 600 x
            // 400.
            const QRect area =
                (trackView->rect() & bana->geometry()).translated(-bana->geometry().topLeft());
            rulerpainter::paint(painter, QPoint(origin->x, origin->y), *rulerPoint_, rulerLines(),
                                area);
        }
    });

    // The window's own part: the run button's caption, the step controls, the replayed truck.
    connect(&session, &RunSession::runStarted, this, [this] {
        // A reset left over from a demonstration must not move the truck under this run.
        clock_.stop(Showtimer);
        BitBtn1->setText(QStringLiteral("Stoppa"));
        startClick_.started();
    });
    connect(&session, &RunSession::runEnded, this, [this] {
        BitBtn1->setText(runCaption());
        enableEscape();
        announceOutcome();
    });
    // Serves both signals, because it reads from the session whether the run is held instead of
    // being told. Outside a run the caption is left as `runEnded` set it.
    const auto heldOrReleased = [this] {
        enableEscape();
        if (running())
            BitBtn1->setText(session_->held() ? QStringLiteral("Fortsätt")
                                              : QStringLiteral("Stoppa"));
        placeStepControls();
        Checkbutts();
    };
    connect(&session, &RunSession::heldBefore, this, heldOrReleased);
    connect(&session, &RunSession::released, this, heldOrReleased);
    connect(&session, &RunSession::replayMoved, this, &TForm1::showReplayAt);
    connect(&session, &RunSession::replayEnded, this, &TForm1::showTruckWhereItStands);
    // One press ends one thing, in this order: an open gallery, then a replay, then a held run. A
    // replay shown while a run is held therefore takes two presses, the first for the replay and
    // the second for the run.
    connect(escapeAction_, &QAction::triggered, this, [this] {
        if (galleryClosable())
            starpanelClick();
        else if (session_->replaying())
            session_->endReplay();
        else if (session_->held())
            stopRun();
    });
}

// The strip is placed on every call, but the other controls and the track area follow only when
// the height of `Panel1` differs from the height wanted, so a call that changes nothing ends
// early.
void TForm1::layoutStrip()
{
    const int height = aids_->stripHeight(currentTrack().has_value(), stripRoom());
    aids_->placeStrip(currentTrack().has_value(), stripRoom());
    if (Panel1->height() == height)
        return;
    alignControls();
    resizeTrackArea(false);
}

QSize TForm1::stripRoom() const
{
    // The instruction panel keeps room for every button.
    return {clientArea->width(), clientArea->height() - instructioncolumn::minimumHeight()};
}

// Shows the moment `ms` of the recorded run. Truck and barriers are looked up from the record and
// the time alone, so a jump backwards works like a step forwards.
void TForm1::showReplayAt(qint64 ms)
{
    const RunRecord *run = session_->shownRun();
    if (!run)
        return;
    enableEscape();
    showTruckAt(replay::poseAt(*run, ms));
    for (const int which : {1, 2}) {
        // Only barriers whose flag is set in `state_` are shown, the same test as in
        // `showTruckWhereItStands()`, which puts them back after the replay.
        if (which == 1 ? state_.GATE1 : state_.GATE2)
            showGateAt(which, replay::barrierAt(*run, which, ms).phase);
    }
}

// The counterpart of `showReplayAt()`: takes the pose from the session instead of the record, and
// sets the barriers again, since the replay may have left them in another phase.
void TForm1::showTruckWhereItStands()
{
    enableEscape();
    showTruckAt(session_->truckPose());
    if (state_.GATE1)
        setgate1();
    if (state_.GATE2)
        setgate2();
}

// Shared by the replay and the return from it. Heading and `log` choose the truck's picture, and
// the track is placed to follow the truck's point.
void TForm1::showTruckAt(const Pose &pose)
{
    session_->stage().loadTruck(probes::truckFileName(pose.heading, pose.log));
    placeTrack(placement::follow(trackArea(), bana->geometry().size(), QPoint(pose.x, pose.y)),
               pose.x, pose.y);
}

// Works the answer out afresh from the three conditions, so it can be called at any time and in
// any order, but it has to be called after each change of one of them.
void TForm1::enableEscape()
{
    escapeAction_->setEnabled(galleryClosable_ || session_->held() || session_->replaying());
}
