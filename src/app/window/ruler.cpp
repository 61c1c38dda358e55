// The ruler: a drag on the track with the right mouse button draws a line from the truck to the
// pointer and shows the instruction lines that would drive there; on release they can be added
// to the list.

#include "core/engine/ruler.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/trackview.h"
#include "app/window/unit1.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>

void TForm1::rulerPress(QPoint picturePos)
{
    if (running() || !currentTrack() || trackHidden())
        return;
    endReplay();
    rulerMove(picturePos);
    rulerPoint_ = picturePos;
    trackView->update();
}

void TForm1::rulerMove(QPoint picturePos)
{
    if (!rulerPoint_)
        return;
    rulerPoint_ = picturePos;
    rulerBackward_ = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    trackView->update();
}

void TForm1::rulerRelease(QPoint picturePos)
{
    if (!rulerPoint_)
        return;
    rulerMove(picturePos);
    if (!rulerLines().isEmpty() && !running()) {
        const auto chosen = [this] {
            QMenu menu(this);
            QAction *add = menu.addAction(addRulerCaption());
            return menu.exec(QCursor::pos()) == add;
        };
        if (rulerMenu ? rulerMenu() : chosen())
            addRulerLines();
    }
    rulerPoint_.reset();
    trackView->update();
}

Pose TForm1::rulerPose() const
{
    const RunRecord *run = shownRun();
    const int line = selectedLine();
    if (run && !running() && !trailOutdated_ && trailItem->isChecked() && line >= 0) {
        for (const RunStep &step : run->steps) {
            if (step.line == line)
                return step.end;
        }
    }
    return Pose{state.PX, state.PY, state.CARDIR, state.LOGLOADED};
}

QStringList TForm1::rulerLines() const
{
    if (!rulerPoint_)
        return {};
    return ruler::measure(rulerPose(), *rulerPoint_, rulerBackward_).lines;
}

void TForm1::addRulerLines()
{
    const QStringList lines = rulerLines();
    if (lines.isEmpty() || running())
        return;
    int at = selectedLine() >= 0 ? selectedLine() + 1 : ListBox1->count();
    for (const QString &line : lines)
        ListBox1->insertItem(at++, line);
    listChanged();
}
