// Game mode: tracks open one after the other as the ones before them earn stars.

#include "app/dialogs/prompter.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/trackpicture.h"
#include "app/window/unit1.h"

#include <QAction>

void TForm1::MenuItem18Click()
{
    // A track file's track is never locked: it counts as the first track here.
    const int LEV = currentTrack() <= 10 ? currentTrack().value_or(1) : 1;

    // The menu item is checkable: Qt has already reversed its check mark.
    if (!MenuItem18->isChecked()) {
        for (int n = 2; n <= 10; ++n)
            trackItem(n)->setEnabled(true);
    } else {
        // REACHED may come from a file with any value.
        const bool locked = qint64(state_.REACHED) + 1 < LEV;
        bool DOIT = true;
        if (ListBox1->count() > 0 && locked) {
            DOIT =
                prompter_.askYesNo(this,
                                   QStringLiteral("Är det säkert att du vill växla till spelläge?\n"
                                                  "(Din kurvlek kommer att raderas.)"),
                                   Prompter::Icon::Warning);
        }
        if (DOIT) {
            for (int n = 2; n <= 10; ++n)
                trackItem(n)->setEnabled(state_.REACHED >= n - 1);
            if (locked) {
                Bil->hide();
                bana->hide();
                Bom1->hide();
                bom2->hide();
                holdBackWhileTrackHidden();
            }
        } else {
            MenuItem18->setChecked(false);
        }
    }
    MenuItem23->setEnabled(MenuItem18->isChecked());
}

void TForm1::startGameMode()
{
    MenuItem18->setChecked(settings.gameMode);
    if (!settings.gameMode) {
        for (int n = 2; n <= 10; ++n)
            trackItem(n)->setEnabled(true);
    }
}
