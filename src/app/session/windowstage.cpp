/*
 * Carries out what a run asks of the window. Calls that concern the list, the pictures, the clock
 * or the message boxes go straight to the objects in parts_, while those that need the window
 * itself leave as signals. The stage owns none of the objects behind those pointers; its own state
 * is the memo lines and the truck pictures it has read.
 */
#include "app/session/windowstage.h"

#include "app/dialogs/prompter.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/widgets/trackpicture.h"

#include <QPlainTextEdit>

int WindowStage::lineCount() const
{
    return parts_.list->count();
}

QString WindowStage::line(int index) const
{
    // item() gives null for an index outside the list, so such a line reads as an empty string.
    const QListWidgetItem *item = parts_.list->item(index);
    return item ? item->text() : QString();
}

void WindowStage::selectLine(int index)
{
    lines::select(parts_.list, index);
}

std::optional<QString> WindowStage::loadTruck(const QString &fileName)
{
    // The two strings are joined with nothing between them, so any separator must already be in
    // one of them.
    const auto picture = trucks_.image(parts_.state->BDIR + fileName);
    // On an error the truck keeps the picture it had and the text goes back to the caller;
    // std::get below would throw if this return were missing.
    if (const QString *error = std::get_if<QString>(&picture))
        return *error;
    parts_.truck->setPicture(std::get<QImage>(picture));
    return std::nullopt;
}

QSize WindowStage::truckSize() const
{
    return parts_.truck->geometry().size();
}

void WindowStage::placeView(int x, int y)
{
    emit placeWanted(x, y);
}

const QImage &WindowStage::mask() const
{
    return *parts_.mask;
}

const QStringList &WindowStage::probeMemo() const
{
    // The table is read from the memo as the window holds it; it is constant, so one read.
    if (memo_.isEmpty())
        memo_ = parts_.memo->toPlainText().split(QLatin1Char('\n'));
    return memo_;
}

void WindowStage::DELAY(int MS)
{
    // Widened before the multiplication, so the product cannot overflow an int. DELAY(40) at speed
    // 3 asks the clock for 120.
    parts_.clock->delay(qint64(MS) * speed());
}

void WindowStage::message(const QString &text)
{
    parts_.prompter->message(parts_.boxParent, text, Prompter::Icon::None);
}

void WindowStage::showCrash(int size, QPoint probe)
{
    const TrackPicture &truck = *parts_.truck;
    // The probe counts from the truck's top left corner and becomes the middle of the square:
    // truck left 100, probe x 30 and size 20 give a left edge of 120.
    parts_.crash->setGeometry(
        QRect(truck.left() + probe.x() - size / 2, truck.top() + probe.y() - size / 2, size, size));
    parts_.crash->show();
}

void WindowStage::hideCrash()
{
    parts_.crash->hide();
}

void WindowStage::startBarrierTimer(int which)
{
    // 1 takes the first timer and any other number the second; stopBarrierTimer() must choose in
    // the same way.
    parts_.clock->start(parts_.barrierTimers[which == 1 ? 0 : 1]);
}

void WindowStage::stopBarrierTimer(int which)
{
    parts_.clock->stop(parts_.barrierTimers[which == 1 ? 0 : 1]);
}

void WindowStage::started()
{
    emit refreshWanted();
}

void WindowStage::hideCongratulations()
{
    emit congratulationsHidden();
}

void WindowStage::finished()
{
    emit goalReached();
}

void WindowStage::endDemonstration()
{
    emit demonstrationEnded();
}

void WindowStage::demonstrationEndedElsewhere()
{
    // Left in place, the sample would stand in the editor under the cover and the pupil's own
    // lines only kept aside, where the next "Kör igenom" or track choice would lose them.
    parts_.state->DRIVETHRU = false;
    // The flag is cleared first, so a directly connected slot already sees the demonstration as
    // over. endDemonstration() emits the same signal but leaves the flag alone.
    emit demonstrationEnded();
}

void WindowStage::refresh()
{
    emit refreshWanted();
}

int WindowStage::trackNumber() const
{
    return parts_.trackNumber ? parts_.trackNumber() : 0;
}

int WindowStage::speed() const
{
    // Without a callback the factor is 1, which leaves the waits in DELAY() as they were asked
    // for; 0 would remove them.
    return parts_.speed ? parts_.speed() : 1;
}
