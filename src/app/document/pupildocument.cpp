#include "app/document/pupildocument.h"

#include "core/state/workspace.h"

#include <QUndoCommand>
#include <QUndoGroup>
#include <QUndoStack>

/// One change of a track's list: undone, the list goes back to what it was; redone, it becomes
/// what the edit made it. The edit itself has already changed the list when it is recorded.
class PupilDocument::ListEdit : public QUndoCommand
{
public:
    ListEdit(PupilDocument &document, const QString &name, ListState before, ListState after)
        : QUndoCommand(name), document_(document), before_(std::move(before)),
          after_(std::move(after))
    {
    }

    void undo() override { emit document_.listWanted(before_); }
    void redo() override
    {
        if (!std::exchange(recorded_, false))
            emit document_.listWanted(after_);
    }

private:
    PupilDocument &document_;
    ListState before_;
    ListState after_;
    bool recorded_ = true; ///< the push's own redo: the list is already as the edit left it
};

PupilDocument::PupilDocument(UnitState &state, QObject *parent)
    : QObject(parent), state_(state), group_(std::make_unique<QUndoGroup>())
{
    saved_ = snapshot({});
}

PupilDocument::~PupilDocument() = default;

QUndoStack &PupilDocument::history(int track) const
{
    QUndoStack *&stack = stacks_[track];
    if (!stack)
        stack = new QUndoStack(group_.get());
    return *stack;
}

void PupilDocument::showTrack(std::optional<int> track, const QStringList &live)
{
    shown_ = track && workspace::isSlot(state_.work, TrackSlot::fromNumber(*track))
                 ? track
                 : std::nullopt;
    group_->setActiveStack(shown_ ? &history(*shown_) : nullptr);
    update(live);
}

void PupilDocument::edited(const QString &name, const ListState &before, const ListState &after)
{
    if (shown_ && before.lines != after.lines)
        history(*shown_).push(new ListEdit(*this, name, before, after));
    update(after.lines);
}

PupilDocument::Snapshot PupilDocument::snapshot(const QStringList &live) const
{
    Workspace work = state_.work;
    // Before any track the list belongs to none: entry 0 holds it.
    if (OwnTrackWork *own = workspace::own(work, TrackSlot::fromNumber(shown_.value_or(0))))
        own->list = live;
    else
        work.lists[static_cast<size_t>(shown_.value_or(0))] = live;
    return Snapshot{workspace::kept(std::move(work)), state_.REACHED};
}

void PupilDocument::update(const QStringList &live)
{
    const bool modified = snapshot(live) != saved_;
    if (modified == modified_)
        return;
    modified_ = modified;
    emit modifiedChanged(modified_);
}

void PupilDocument::markSaved(const QStringList &live)
{
    saved_ = snapshot(live);
    for (QUndoStack *stack : std::as_const(stacks_))
        stack->setClean();
    update(live);
}

void PupilDocument::opened(const QStringList &live)
{
    for (QUndoStack *stack : std::as_const(stacks_))
        stack->clear();
    markSaved(live);
}
