#include "app/window/windowstage.h"

#include "app/dialogs/prompter.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/trackpicture.h"
#include "app/window/unit1.h"
#include "core/track/picturereader.h"

#include <QPlainTextEdit>

int WindowStage::lineCount() const
{
    return form_.ListBox1->count();
}

QString WindowStage::line(int index) const
{
    const QListWidgetItem *item = form_.ListBox1->item(index);
    return item ? item->text() : QString();
}

void WindowStage::selectLine(int index)
{
    form_.selectLine(index);
}

std::optional<QString> WindowStage::loadTruck(const QString &fileName)
{
    const auto picture = trucks_.read(form_.state.BDIR + fileName);
    if (const QString *error = std::get_if<QString>(&picture))
        return *error;
    form_.Bil->setPicture(std::get<QImage>(picture));
    return std::nullopt;
}

QSize WindowStage::truckSize() const
{
    return form_.Bil->geometry().size();
}

void WindowStage::placeView(int x, int y)
{
    form_.placeView(x, y);
}

const QImage &WindowStage::mask() const
{
    return form_.fbana;
}

const QStringList &WindowStage::probeMemo() const
{
    // The table is read from the memo as the window holds it; it is constant, so one read.
    if (memo_.isEmpty())
        memo_ = form_.Memo1->toPlainText().split(QLatin1Char('\n'));
    return memo_;
}

void WindowStage::DELAY(int MS)
{
    form_.DELAY(MS);
}

void WindowStage::message(const QString &text)
{
    form_.prompter.message(&form_, text, Prompter::Icon::None);
}

void WindowStage::showCrash(int size, QPoint probe)
{
    TrackPicture &krock = *form_.Krock;
    krock.setGeometry(QRect(form_.Bil->left() + probe.x() - size / 2,
                            form_.Bil->top() + probe.y() - size / 2, size, size));
    krock.show();
}

void WindowStage::hideCrash()
{
    form_.Krock->hide();
}

void WindowStage::startBarrierTimer(int which)
{
    form_.clock.start(which == 1 ? form_.Bom1timer : form_.Bom2timer);
}

void WindowStage::stopBarrierTimer(int which)
{
    form_.clock.stop(which == 1 ? form_.Bom1timer : form_.Bom2timer);
}

void WindowStage::started()
{
    form_.Checkbutts();
}

void WindowStage::hideCongratulations()
{
    form_.Panel5->hide();
}

void WindowStage::finished()
{
    form_.finishOutcome();
}

void WindowStage::endDemonstration()
{
    form_.endDemonstration();
}

void WindowStage::demonstrationEndedElsewhere()
{
    // Left in place, the sample would stand in the editor under the cover and the pupil's own
    // lines only kept aside, where the next "Kör igenom" or track choice would lose them.
    form_.state.DRIVETHRU = false;
    form_.endDemonstration();
}

void WindowStage::refresh()
{
    // The runner's last word on a run: the aids tell how it went.
    form_.aidsRunEnded();
    form_.Checkbutts();
}

int WindowStage::trackNumber() const
{
    return form_.currentTrack().value_or(0);
}

int WindowStage::speed() const
{
    return form_.speedFactor();
}

void WindowStage::betweenLines(int next)
{
    form_.holdBefore(next);
}
