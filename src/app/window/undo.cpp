// "Redigera": every change of the list is a step of the shown track's history, and "Ångra" and
// "Gör om" take it back and do it again. The histories and "modified" are the document's.

#include "app/document/pupildocument.h"
#include "app/editing/listeditor.h"
#include "app/session/runsession.h"
#include "app/widgets/announcer.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/window/unit1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QUndoGroup>
#include <QUndoStack>

void TForm1::buildEditMenu()
{
    editMenu = MainMenu1->addMenu(QStringLiteral("&Redigera"));
    undoItem = editMenu->addAction(QStringLiteral("&Ångra"));
    undoItem->setShortcut(QKeySequence::Undo);
    redoItem = editMenu->addAction(QStringLiteral("&Gör om"));
    redoItem->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    const QUndoGroup &histories = document_->histories();
    // Never under a run: the run stands on the list (the refresh disables both as well).
    // What was taken back or done again is said: the list alone does not tell a listener.
    connect(undoItem, &QAction::triggered, this, [this] {
        QUndoGroup &group = document_->histories();
        if (running() || !group.canUndo())
            return;
        const QString step = group.undoText();
        group.undo();
        announcer->say(QStringLiteral("Ångrade: %1").arg(step));
    });
    connect(redoItem, &QAction::triggered, this, [this] {
        QUndoGroup &group = document_->histories();
        if (running() || !group.canRedo())
            return;
        const QString step = group.redoText();
        group.redo();
        announcer->say(QStringLiteral("Gjorde om: %1").arg(step));
    });
    for (const auto changed : {&QUndoGroup::canUndoChanged, &QUndoGroup::canRedoChanged})
        connect(&histories, changed, this, &TForm1::Checkbutts);
    for (const auto changed : {&QUndoGroup::undoTextChanged, &QUndoGroup::redoTextChanged})
        connect(&histories, changed, this, &TForm1::Checkbutts);
    connect(&histories, &QUndoGroup::activeStackChanged, this, &TForm1::Checkbutts);
    connect(document_.get(), &PupilDocument::listWanted, this, &TForm1::showList);
    // "Spara" and the closing question follow the document; CHANGESAVED is its view. "Spara"
    // follows at the next refresh, as ever: a save itself refreshes nothing.
    connect(document_.get(), &PupilDocument::modifiedChanged, this,
            [this](bool modified) { state_.CHANGESAVED = !modified; });
}

void TForm1::showList(const ListState &list)
{
    listEditor_->show(list);
    document_->update(list.lines);
    session_->listChanged();
    announcer->clear();
    Checkbutts();
}

void TForm1::refreshEditMenu()
{
    const QUndoGroup &histories = document_->histories();
    const bool run = running();
    undoItem->setEnabled(histories.canUndo() && !run);
    redoItem->setEnabled(histories.canRedo() && !run);
    const auto named = [](const QString &what, const QString &step) {
        return step.isEmpty() ? what : what + QLatin1Char(' ') + step;
    };
    undoItem->setText(
        named(QStringLiteral("&Ångra"), histories.canUndo() ? histories.undoText() : QString()));
    redoItem->setText(
        named(QStringLiteral("&Gör om"), histories.canRedo() ? histories.redoText() : QString()));
}
