// "Kör igenom": the track's sample solution drives through it, then the user's lines come back.

#include "app/session/runsession.h"
#include "app/widgets/announcer.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/window/unit1.h"
#include "core/track/catalogue.h"

#include <QAction>

void TForm1::MenuItem16Click()
{
    MenuItem19->setEnabled(false);
    state_.DRIVETHRU = true;
    Panel3->show();
    Panel3->raise();
    keptLines_ = lines::all(ListBox1);
    if (currentTrack())
        lines::replace(ListBox1, shownTrack_.sample);
    BitBtn2Click();
}

void TForm1::setSample(int n, const QStringList &lines)
{
    samples_[static_cast<size_t>(n)] = lines;
    if (currentTrack() == n)
        shownTrack_.sample = lines;
}

void TForm1::endDemonstration()
{
    giveLinesBack();
    clock_.start(Showtimer);
}

void TForm1::giveLinesBack()
{
    lines::replace(ListBox1, keptLines_);
    Panel3->hide();
    session_->listChanged(); // the trail is the sample's
    announcer->clear();
}
