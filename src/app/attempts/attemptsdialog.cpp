/*
 * Shows one track's attempts as a table above two lists and a picture, and keeps those in step
 * with the table's current row. setAttempts() fills the model and chooses a row; after that a
 * change of current row leads to showChosen(), which takes the list, the marks and the run from
 * the model. The mode decides what the chosen list is held against: the pupil's own_ or the list
 * of the attempt before. The selection is followed apart from the current row, because compare()
 * needs two selected rows while the lists show one.
 */
#include "app/attempts/attemptsdialog.h"

#include "app/attempts/attemptrun.h"
#include "app/attempts/attemptsmodel.h"
#include "app/attempts/comparedialog.h"
#include "app/attempts/markedlist.h"
#include "app/attempts/runpicture.h"
#include "core/program/linediff.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

AttemptsDialog::AttemptsDialog(Mode mode, QWidget *parent) : QDialog(parent), mode_(mode)
{
    setWindowTitle(QStringLiteral("Mina försök"));
    model = new AttemptsModel(this);
    table = new QTableView(this);
    table->setModel(model);
    table->setAccessibleName(QStringLiteral("Försök"));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The teacher picks two to compare.
    table->setSelectionMode(mode == Mode::Teacher ? QAbstractItemView::ExtendedSelection
                                                  : QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    // Every row as high as the first: only the rows in sight are driven for their sentence.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setSectionResizeMode(AttemptsModel::Sentence, QHeaderView::Stretch);
    table->setWordWrap(false);
    // The column is hidden in the view only; the model has it in both modes.
    if (mode == Mode::Pupil)
        table->hideColumn(AttemptsModel::Changes);

    empty = new QLabel(emptyText(), this);
    dropped = new QLabel(this);
    dropped->hide();
    chosenHeading = new QLabel(this);
    otherHeading = new QLabel(mode == Mode::Pupil ? QStringLiteral("Din lista nu")
                                                  : QStringLiteral("Försöket före"),
                              this);
    chosenList = new MarkedList(this);
    chosenList->setAccessibleName(QStringLiteral("Försökets lista"));
    otherList = new MarkedList(this);
    // Reads the heading's text, so otherHeading has to be made first.
    otherList->setAccessibleName(otherHeading->text());
    picture = new RunPicture(this);
    picture->setAccessibleName(QStringLiteral("Försökets körning"));

    takeButton = new QPushButton(QStringLiteral("&Hämta listan"), this);
    takeButton->setToolTip(QStringLiteral("Lägger försökets lista i din lista. Ångra tar tillbaka."));
    compareButton = new QPushButton(QStringLiteral("&Jämför"), this);
    compareButton->setToolTip(QStringLiteral("Välj två försök och jämför dem."));
    closeButton = new QPushButton(QStringLiteral("&Stäng"), this);
    // Both buttons exist in both modes and one is hidden, so refreshButtons() can set either
    // without asking for the mode.
    takeButton->setVisible(mode == Mode::Pupil);
    compareButton->setVisible(mode == Mode::Teacher);

    auto *lists = new QGridLayout;
    lists->addWidget(chosenHeading, 0, 0);
    lists->addWidget(otherHeading, 0, 1);
    lists->addWidget(chosenList, 1, 0);
    lists->addWidget(otherList, 1, 1);
    lists->addWidget(picture, 0, 2, 2, 1);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(1, 1);
    lists->setColumnStretch(2, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(dropped);
    buttons->addStretch();
    buttons->addWidget(takeButton);
    buttons->addWidget(compareButton);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(empty);
    layout->addWidget(table, 2);
    layout->addLayout(lists, 3);
    layout->addLayout(buttons);

    // setModel() gives the table a new selection model, so these connections have to come after
    // it. The current row decides what is shown, the selection whether two attempts can be
    // compared.
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &AttemptsDialog::showChosen);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AttemptsDialog::refreshButtons);
    connect(takeButton, &QPushButton::clicked, this, [this] {
        if (chosen() >= 0)
            emit listWanted(model->attempt(chosen()).list);
    });
    connect(compareButton, &QPushButton::clicked, this, &AttemptsDialog::compare);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    resize(1000, 640);
}

void AttemptsDialog::setAttempts(const TrackAttempts &attempts, const TrackData &track, int slot,
                                 const QString &pictures)
{
    // Both values are read before model->set(), which overwrites the track, slot and rows compared
    // here and whose reset clears the table's current row.
    const bool same = model->track().id == track.id && model->slot() == slot &&
                      model->rowCount() == attempts.attempts.size();
    const int was = chosen();
    model->set(attempts, track, slot, pictures);
    // The picture gets its track before choose() below hands it a run on that track.
    picture->setTrack(track, pictures);
    const bool none = attempts.attempts.isEmpty();
    empty->setVisible(none);
    table->setVisible(!none);
    dropped->setVisible(attempts.dropped > 0);
    dropped->setText(QStringLiteral("%1 äldre försök sparas inte längre.").arg(attempts.dropped));
    // Measuring these two columns drives no run; the sentence column would, and it stretches
    // instead.
    table->resizeColumnToContents(AttemptsModel::Time);
    table->resizeColumnToContents(AttemptsModel::Outcome);
    // The same attempts again keep the one chosen; new ones bring the newest.
    choose(same && was >= 0 ? was : 0);
}

void AttemptsDialog::setOwnList(const QStringList &lines)
{
    // The list is stored in either mode, but the teacher's lists do not depend on it and need no
    // refresh.
    own_ = lines;
    if (mode_ == Mode::Pupil)
        showChosen();
}

void AttemptsDialog::choose(int row)
{
    // With no attempts, row 0 is out of range too, so setAttempts() on an empty track ends here
    // and the lists and picture are emptied.
    if (row < 0 || row >= model->rowCount()) {
        table->selectionModel()->clear();
        showChosen();
        return;
    }
    table->selectionModel()->setCurrentIndex(
        model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Called directly because currentRowChanged is not emitted when the row is already current, as
    // when only the pupil's list or the attempts behind it are new. When the signal did come, this
    // second pass finds the run already kept by the model.
    showChosen();
}

int AttemptsDialog::chosen() const
{
    // The current row, not the selection: with two rows selected for a comparison this is still a
    // single row.
    const QModelIndex current = table->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void AttemptsDialog::showChosen()
{
    const int row = chosen();
    if (row < 0) {
        chosenHeading->clear();
        chosenList->setLines({});
        // The pupil's own list stays in view, without marks, when there is nothing to compare it
        // with.
        otherList->setLines(mode_ == Mode::Pupil ? own_ : QStringList());
        picture->setRuns({});
        refreshButtons();
        return;
    }
    const Attempt &a = model->attempt(row);
    chosenHeading->setText(QStringLiteral("Försöket %1").arg(attemptrun::timeText(a.at)));
    if (mode_ == Mode::Pupil) {
        // The attempt goes in as the older side and her list as the newer, so d.older marks the
        // attempt's lines and d.newer her own.
        const linediff::Diff d = linediff::compare(a.list, own_);
        chosenList->setLines(a.list, d.older);
        otherList->setLines(own_, d.newer);
    } else {
        // Here the chosen attempt is the newer side, so the marks are the other way round from the
        // pupil's. For the oldest attempt the other list is empty.
        const linediff::Diff d = model->changes(row);
        chosenList->setLines(a.list, d.newer);
        otherList->setLines(model->listBefore(row), d.older);
    }
    // The first call for a row drives the run, so choosing an attempt can take longer the first
    // time. If the track could not be driven, the picture gets no run.
    const auto &run = model->record(row);
    picture->setRuns(run ? QList<RunPicture::Run>{{*run, RunPicture::firstColour()}}
                         : QList<RunPicture::Run>{});
    refreshButtons();
}

void AttemptsDialog::refreshButtons()
{
    takeButton->setEnabled(chosen() >= 0);
    // The pupil's table allows one selected row, so this can become true only for the teacher.
    compareButton->setEnabled(table->selectionModel()->selectedRows().size() == 2);
}

CompareDialog *AttemptsDialog::compare()
{
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    // compare() is public and can be called without the button, so the count is checked here as
    // well.
    if (rows.size() != 2)
        return nullptr;
    // Newest first: the larger row is the older attempt.
    const int older = std::max(rows[0].row(), rows[1].row());
    // The order in which the rows were selected does not matter: rows 4 and 1 give older 4, on the
    // left, and newer 1, on the right.
    const int newer = std::min(rows[0].row(), rows[1].row());
    const auto side = [this](int row) {
        const Attempt &a = model->attempt(row);
        return CompareDialog::Side{QStringLiteral("Försöket %1").arg(attemptrun::timeText(a.at)),
                                   a.list, a.speed};
    };
    auto *dialog = new CompareDialog(side(older), side(newer), model->track(), model->slot(),
                                     model->dataDir(), this);
    // show() returns at once, so the caller gets the dialog while it is open.
    dialog->show();
    return dialog;
}
