// "Visa" → "Mina försök": the window only hands the attempts dialog the attempts on the track on
// view and the pupil's list, and takes a chosen list into the editor as one step.
#include "app/attempts/attemptrun.h"
#include "app/attempts/attemptsdialog.h"
#include "app/document/pupildocument.h"
#include "app/editing/listeditor.h"
#include "app/session/runsession.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/window/unit1.h"

#include <QPushButton>

void TForm1::attemptsClick()
{
    if (!attempts_) {
        attempts_ = new AttemptsDialog(AttemptsDialog::Mode::Pupil, this);
        connect(attempts_, &AttemptsDialog::listWanted, this, [this](const QStringList &lines) {
            if (!running() && currentTrack())
                listEditor_->takeList(lines);
        });
        // It follows the track on view, the runs that add attempts and the list as it changes.
        connect(this, &QWidget::windowTitleChanged, attempts_, [this] { showAttempts(); });
        // Queued: the attempt of a run is kept once everything has heard that it ended.
        connect(&session(), &RunSession::runEnded, attempts_, [this] { showAttempts(); },
                Qt::QueuedConnection);
        const auto ownChanged = [this] {
            attempts_->setOwnList(lines::all(ListBox1));
        };
        connect(listEditor_, &ListEditor::edited, attempts_, ownChanged);
        connect(document_.get(), &PupilDocument::listWanted, attempts_, ownChanged,
                Qt::QueuedConnection);
        const auto busy = [this](bool on) { attempts_->takeButton->setEnabled(!on); };
        connect(&session(), &RunSession::runStarted, attempts_, [busy] { busy(true); });
        connect(&session(), &RunSession::runEnded, attempts_, [busy] { busy(false); });
    }
    showAttempts();
    attempts_->show();
    attempts_->raise();
    attempts_->activateWindow();
}

void TForm1::showAttempts()
{
    if (!attempts_)
        return;
    const int slot = currentTrack().value_or(0);
    const TrackAttempts *kept = attemptrun::on(state_.work, slot);
    attempts_->setWindowTitle(slot ? QStringLiteral("Mina försök – %1").arg(shownTrack_.name)
                                   : QStringLiteral("Mina försök"));
    attempts_->setOwnList(lines::all(ListBox1));
    attempts_->setAttempts(kept ? *kept : TrackAttempts{}, shownTrack_, slot, state_.BDIR);
    attempts_->takeButton->setEnabled(!running() && attempts_->chosen() >= 0);
}

AttemptsDialog *TForm1::attemptsWindow() const
{
    return attempts_;
}
