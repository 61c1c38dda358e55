// The refresh of enabled states: every button and menu command that depends on the list, the
// editor, the track and game mode is derived here from the state_ as it is now.

#include "app/course/courseplayer.h"
#include "app/editing/listeditor.h"
#include "app/tracks/owntracks.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/valuefield.h"
#include "app/window/unit1.h"
#include "core/program/instruction.h"
#include "core/track/catalogue.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

void TForm1::Checkbutts()
{
    const int count = ListBox1->count();
    const int index = selectedLine();
    const auto command = static_cast<Command>(ComboBox1->currentIndex());

    BitBtn1->setEnabled(count > 0);

    const bool add = listEditor_->controls().addable();
    QString unit;
    switch (command) {
    case Command::Forward:
    case Command::Backward:
        unit = QStringLiteral("(bildpunkter)");
        break;
    case Command::Pause:
        unit = QStringLiteral("(millisekunder)");
        break;
    case Command::TurnRight:
    case Command::TurnLeft:
        unit = QStringLiteral("(grader)");
        break;
    case Command::Load:
    case Command::None:
        break;
    }
    Add1->setEnabled(add);
    if (unit.isEmpty()) {
        Label2->hide();
    } else {
        Label2->setText(unit);
        Label2->adjustSize();
        Label2->show();
    }

    Add2->setEnabled(add && index >= 0);
    Button1->setEnabled(index >= 0);
    Button2->setEnabled(index > 0);
    Button3->setEnabled(index >= 0 && index < count - 1);
    Button4->setEnabled(count > 0);
    Button8->setEnabled(add && index >= 0);

    MenuItem19->setEnabled(windowTitle() != catalogue::plainTitle());
    const bool gameMode = this->gameMode();
    // "Spara" in both modes: a pupil who works without game mode keeps the lists as well.
    MenuItem20->setEnabled(!state_.CHANGESAVED);
    MenuItem23->setEnabled(gameMode);
    // The stars rule of game mode: a track opens once the one before it holds a star.
    // "Bana1" is never touched; outside game mode the track items stay as they are.
    if (gameMode) {
        for (int i = 1; i <= 9; ++i)
            trackItem(i + 1)->setEnabled(state_.work.RESARR[static_cast<size_t>(i)].STARS > 0);
    }

    if (course_)
        course_->refresh(state_.work);
    holdBackWhileTrackHidden();
    holdBackDuringRun();
    holdBackDuringGallery();
    refreshEditMenu();
    stepButton->setEnabled(BitBtn1->isEnabled());
    stepStopButton->setEnabled(BitBtn1->isEnabled());
}

void TForm1::holdBackDuringRun()
{
    // While a run waits, nothing that the run stands on may change: the list, the track, the
    // game mode. The run button stops the run instead. Whole menus are switched so that the
    // track items keep the states the refresh gave them.
    const bool run = running();
    if (run) {
        for (QPushButton *b : {Add1, Add2, Button1, Button2, Button3, Button4, Button8})
            b->setEnabled(false);
        MenuItem19->setEnabled(false);
        MenuItem20->setEnabled(false);
        MenuItem23->setEnabled(false);
        BitBtn1->setEnabled(true);
    }
    MenuItem4->menuAction()->setEnabled(!run);
    MenuItem21->setEnabled(!run);
    if (ownTracks_)
        ownTracks_->openItem()->setEnabled(!run);
    if (course_)
        course_->openItem()->setEnabled(!run);
    // An administrator may have locked game mode for every pupil.
    MenuItem18->setEnabled(!run && !settings.gameModeLocked);
    if (hintButton)
        hintButton->setEnabled(!run);
}
