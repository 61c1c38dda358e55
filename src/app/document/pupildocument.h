#pragma once

// src/app/document: the pupil's work as a document: the per-track store with one undo history
// per track, and whether the work differs from what was last saved or opened. It never includes
// the window; the window shows the list and tells the document what it holds.

#include "core/program/listedit.h"
#include "core/state/unitstate.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class QUndoGroup;
class QUndoStack;

/// The pupil's work: the store of the tracks (in the unit state, shared with the core), an
/// undo history for each track, kept across track choices while the program runs, and
/// "modified": true exactly when the lists or the stored results differ from the last save or
/// open.
class PupilDocument : public QObject
{
    Q_OBJECT

public:
    explicit PupilDocument(UnitState &state, QObject *parent = nullptr);
    ~PupilDocument() override;

    /// The histories; the active one is the shown track's (none without a track).
    QUndoGroup &histories() const { return *group_; }
    QUndoStack &history(int track) const;

    /// Track `track` is shown, with `live` in the editor.
    void showTrack(std::optional<int> track, const QStringList &live);
    /// An edit named `name` ("Töm listan") has changed the shown track's list from `before` to
    /// `after`: one step of its history.
    void edited(const QString &name, const ListState &before, const ListState &after);
    /// The shown track's list holds `live` now, the store and the results what they hold: is
    /// the work still what was saved?
    void update(const QStringList &live);
    /// The work as it stands is what was saved or opened.
    void markSaved(const QStringList &live);
    /// A program file was opened: every history starts afresh, and its work is the saved one.
    void opened(const QStringList &live);

    bool modified() const { return modified_; }

    /// The file the work was last saved to or opened from, and its owner; empty before any.
    const QString &fileName() const { return fileName_; }
    const QString &owner() const { return owner_; }
    void setFile(const QString &fileName, const QString &owner)
    {
        fileName_ = fileName;
        owner_ = owner;
    }

signals:
    void modifiedChanged(bool modified);
    /// An undo or redo puts this list in the editor of the shown track.
    void listWanted(const ListState &list);

private:
    class ListEdit;

    struct Snapshot
    {
        Workspace work; ///< as a file keeps it, the shown list in its place
        std::int32_t reached = 0;
        friend bool operator==(const Snapshot &, const Snapshot &) = default;
    };
    Snapshot snapshot(const QStringList &live) const;

    UnitState &state_;
    std::unique_ptr<QUndoGroup> group_;
    /// The histories by track slot, each made when its track is first shown.
    mutable QHash<int, QUndoStack *> stacks_;
    std::optional<int> shown_;
    Snapshot saved_;
    bool modified_ = false;
    QString fileName_;
    QString owner_;
};
