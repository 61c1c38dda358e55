// What the window shows about a run: the trail on the track, the marks in the list, the
// sentence in the strip at the bottom. All of it reads the record of the run.

#include "app/aids/trailpainter.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/trackpicture.h"
#include "app/widgets/trackview.h"
#include "app/window/unit1.h"
#include "app/window/windowaids.h"
#include "core/engine/runstory.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace {

constexpr int stripBevel = 3;
constexpr int storyRowHeight = 24;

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
    viewMenu = new QMenu(QStringLiteral("Visa"), MainMenu1);
    MainMenu1->insertMenu(MenuItem3->menuAction(), viewMenu);
    trailItem = viewMenu->addAction(QStringLiteral("Spår"));
    timelineItem = viewMenu->addAction(QStringLiteral("Tidslinje"));
    for (QAction *item : {trailItem, timelineItem}) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    connect(trailItem, &QAction::toggled, trackView, qOverload<>(&QWidget::update));
    connect(timelineItem, &QAction::toggled, this, &TForm1::layoutStrip);

    storyLabel = new QLabel(Panel1);
    storyLabel->setTextFormat(Qt::PlainText);
    storyLabel->hide();

    trackView->setOverlay(TrackView::Layer::UnderTruck, [this](QPainter &painter) {
        const RunRecord *run = shownRun();
        if (!run || !trailItem->isChecked())
            return;
        trailpainter::Look look;
        look.faded = trailOutdated_;
        look.selectedLine = trailOutdated_ ? -1 : selectedLine();
        if (running())
            look.live = Pose{state.PX, state.PY, state.CARDIR, state.LOGLOADED};
        trailpainter::paint(painter, *run, look);
    });
    trackView->setOverlay(TrackView::Layer::OnTop, [this](QPainter &painter) {
        if (const RunRecord *run = shownRun(); run && !running())
            trailpainter::paintCrash(painter, *run);
    });
    connect(ListBox1, &QListWidget::itemSelectionChanged, trackView, qOverload<>(&QWidget::update));

    aids = std::make_unique<WindowAids>(*this);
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
    runShown_ = true;
    trailOutdated_ = false;
    ListBox1->setFailedLine(-1);
    storyLabel->clear();
    storyLabel->setAccessibleName(QString());
    layoutStrip();
    trackView->update();
}

void TForm1::aidsLineStarted(int line)
{
    ListBox1->setRunningLine(line);
    trackView->update(); // the number and sign of the new line
}

void TForm1::aidsFrame() {}

void TForm1::aidsRunEnded()
{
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
    layoutStrip();
    trackView->update();
}

void TForm1::aidsTrackChosen()
{
    runShown_ = false;
    trailOutdated_ = false;
    ListBox1->setRunningLine(-1);
    ListBox1->setFailedLine(-1);
    storyLabel->clear();
    storyLabel->setAccessibleName(QString());
    layoutStrip();
    trackView->update();
}

void TForm1::aidsListChanged()
{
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

int TForm1::stripHeight() const
{
    if (!currentTrack() || !storyLabel)
        return stripBevel;
    const bool story = timelineItem->isChecked() || !storyLabel->text().isEmpty();
    return stripBevel + (story ? storyRowHeight : 0);
}

void TForm1::layoutStrip()
{
    const int height = stripHeight();
    storyLabel->setGeometry(8, stripBevel, std::max(0, Panel1->width() - 16), storyRowHeight);
    storyLabel->setVisible(height > stripBevel);
    if (Panel1->height() == height)
        return;
    alignControls();
    FormResize();
}
