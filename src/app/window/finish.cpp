// The congratulations panel: the outcome of a run that ends in the goal, and its two buttons.

#include "app/course/courseplayer.h"
#include "app/dialogs/prompter.h"
#include "app/document/pupildocument.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/window/unit1.h"
#include "core/progress/outcome.h"
#include "core/track/catalogue.h"
#include "core/track/picturereader.h"
#include "core/track/trackstate.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

void centre(QLabel *label, const QWidget *panel)
{
    label->adjustSize();
    label->move(panel->width() / 2 - label->width() / 2, label->y());
}

} // namespace

void TForm1::finishOutcome()
{
    Label7->hide();
    const std::optional<int> track = currentTrack();
    const std::optional<outcome::Panel> panel = outcome::finish(state_, track, gameMode());
    if (!panel) {
        prompter_.message(this, outcome::missingLog(), Prompter::Icon::Information);
        return;
    }
    Button6->setText(panel->button6);

    const auto read = picturereader::read(state_.BDIR + panel->picture);
    if (const QString *error = std::get_if<QString>(&read)) {
        prompter_.message(this, *error, Prompter::Icon::Warning);
        return;
    }
    const QImage &picture = std::get<QImage>(read);
    Starpic->setPixmap(QPixmap::fromImage(picture));
    Starpic->resize(picture.size());
    Starpic->setAccessibleName(outcome::starsSpoken(panel->stars));

    if (panel->unlock) {
        Label7->setText(*panel->unlock);
        centre(Label7, Panel5);
        Label7->show();
    }
    Button9->setVisible(panel->button9Visible);
    Label5->setText(panel->tries);
    centre(Label5, Panel5);
    Label6->setText(panel->crashes);
    centre(Label6, Panel5);
    skrivlista();
    // A course's track offers the next in the course's order, once the stars just kept open it.
    if (course_->course() && currentTrack() && panel->button6 != outcome::retryCaption())
        Button6->setText(course_->nextAfter(state_.work, *currentTrack())
                             ? outcome::nextTrackCaption()
                             : outcome::closeCaption());
    // New stars, counts or an unlocked track are work that a save must keep.
    document_->update(lines::all(ListBox1));
    // The run still holds "Visa mina stjärnor" back here; what counts is what the refresh gives
    // it, so that closing the panel brings it back.
    state_.ISVIS = gameMode();
    MenuItem23->setEnabled(false);
    Panel5->show();
    Panel5->raise();
}

void TForm1::startTrackAfresh()
{
    const ListState before = listState();
    ListBox1->clear();
    trackstate::clearResults(state_);
    listChanged(QStringLiteral("Försök igen"), before);
    Panel5->hide();
    Checkbutts(); // the emptied list must not leave the run button enabled
}

void TForm1::Button6Click()
{
    if (Button6->text() == outcome::retryCaption()) {
        startTrackAfresh();
    } else if (Button6->text() == outcome::nextTrackCaption() && playCourseNext()) {
        // the course's next track is on view
    } else if (gameMode() && Button6->text() == outcome::nextTrackCaption()) {
        skrivlista();
        getbannr();
        const std::optional<int> finished = currentTrack();
        showTrack(state_.BANNR + 1);
        ListBox1->clear();
        state_.LOADSTART = true;
        if (!MenuItem4Click(this)) {
            // The next track could not be opened: this one stays, under its own title.
            showTrack(finished);
            laeslista();
            Checkbutts();
        }
    } else {
        Panel5->hide();
    }
    if (state_.ISVIS)
        MenuItem23->setEnabled(true);
}

void TForm1::Button9Click()
{
    startTrackAfresh();
}
