// "Kör igenom": the track's sample solution drives through it, then the user's lines come back.

#include "app/widgets/bevelpanel.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/window/unit1.h"
#include "core/track/catalogue.h"

#include <QAction>

void TForm1::MenuItem16Click()
{
    MenuItem19->setEnabled(false);
    state.DRIVETHRU = true;
    Panel3->show();
    Panel3->raise();
    keptLines = lines::all(ListBox1);
    if (const auto n = currentTrack())
        lines::replace(ListBox1, samples[size_t(*n)]);
    BitBtn2Click();
}

void TForm1::endDemonstration()
{
    giveLinesBack();
    clock.start(Showtimer);
}

void TForm1::giveLinesBack()
{
    lines::replace(ListBox1, keptLines);
    Panel3->hide();
    aidsListChanged(); // the trail is the sample's
}
