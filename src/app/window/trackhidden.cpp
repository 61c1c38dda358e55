// What is held back while game mode hides a locked track, and the hint while no track is on view.

#include "app/widgets/trackhint.h"
#include "app/widgets/trackpicture.h"
#include "app/window/unit1.h"

#include <QAction>
#include <QPushButton>

bool TForm1::trackHidden() const
{
    return !bana->isVisible();
}

void TForm1::holdBackWhileTrackHidden()
{
    // No truck to watch: a run or a demonstration would drive where nobody can see it.
    if (trackHidden()) {
        BitBtn1->setEnabled(false);
        MenuItem19->setEnabled(false);
    }
    trackHint->setVisible(trackHidden() || !currentTrack());
}
