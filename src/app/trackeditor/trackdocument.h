#pragma once

// src/app/trackeditor: the track editor, a window of its own with its own undo history. It
// builds on the widgets, the aids and the dialogs' prompter, and on the core and the drive; the
// main window only opens it.

#include "app/trackeditor/trackeditsteps.h"
#include "core/track/masktiles.h"
#include "core/track/trackfile.h"
#include "drive/trackproof.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

/// The track being edited, as a document: the track value, its undo history and its file.
/// Every edit goes through the history as one step; "modified" is the history's not being
/// clean, and any edit clears the proof. The document decides what is saved.
class TrackDocument : public QObject
{
    Q_OBJECT

public:
    /// `dataDir` (ending in "/") holds the truck and barrier pictures the proof's drive reads.
    explicit TrackDocument(TrackData track, QString path = {}, QString dataDir = {});

    const TrackData &track() const { return track_; }
    const QString &path() const { return path_; }
    QUndoStack &history() { return history_; }
    bool modified() const { return !history_.isClean(); }

    /// The most the history holds; past it the oldest steps go.
    static constexpr std::size_t historyBound = std::size_t(256) << 20;
    /// The bytes the history's steps hold now.
    std::size_t historyBytes() const;
    /// How many of the oldest steps have gone so far: a step's place in the history since the
    /// start is this and its index.
    int stepsDropped() const { return dropped_; }

    /// The value `get` reads becomes `value`, as one step named `name`; nothing when it is so
    /// already. Steps of the same `id` that follow each other become one.
    template <typename T>
    void edit(const QString &name, std::type_identity_t<typename ChangeValue<T>::Get> get,
              std::type_identity_t<typename ChangeValue<T>::Set> set, T value,
              MergeId id = MergeId::None)
    {
        if (get(track_) == value)
            return;
        push(new ChangeValue<T>(*this, name, std::move(get), std::move(set), std::move(value), id,
                                mergeSerial_));
    }
    /// The same for a member of the track.
    template <typename T>
    void edit(const QString &name, T TrackData::*member, std::type_identity_t<T> value,
              MergeId id = MergeId::None)
    {
        edit<T>(
            name, [member](const TrackData &t) { return t.*member; },
            [member](TrackData &t, const T &v) { t.*member = v; }, std::move(value), id);
    }
    /// The next edit is a step of its own, whatever its merge id: a new drag begins.
    void breakMerge() { ++mergeSerial_; }

    /// A stroke on the mask begins: it is one step when it ends.
    void beginStroke();
    /// `paint` changes the mask within `dirty` (it may put a new mask of the same size in its
    /// place); the views are told.
    void strokePaint(const QRect &dirty, const std::function<void(QImage &mask)> &paint);
    /// The stroke ends: what it changed is one step named `name`.
    void endStroke(const QString &name);

    /// The proof of the track as it is now, or nothing since the last edit.
    const std::optional<trackproof::Proof> &proof() const { return proof_; }
    bool proved() const { return proof_ && proof_->passed; }
    void setProof(trackproof::Proof proof);
    /// Drives the sample on the track as it is: the proof. False, with the reason in `error`,
    /// when it cannot be driven.
    bool prove(QString &error);

    /// Why the track cannot be kept in a file as it is; empty when it can: it has a name.
    QString saveRefusal() const;
    /// Writes the track to `path`: then the document's file, and clean. The sample is driven
    /// first; a track it does not prove is kept all the same, as a draft. `asNewTrack`: the copy
    /// is another track, with an id of its own, from now on. False with the sentence to show in
    /// `error`.
    bool save(const QString &path, QString &error, bool asNewTrack = false);
    /// The track was last saved as a draft.
    bool savedAsDraft() const { return track_.draft; }
    /// The history is clean: the track is saved as it is.
    void markSaved() { history_.setClean(); }

signals:
    /// Something of the track but its mask changed (an undo or a redo included).
    void changed();
    /// Part of the mask changed: a stroke as it is painted, or its undo or redo.
    void maskChanged(const QRect &dirty);
    void proofChanged();
    /// The oldest steps went from the history to keep it within its bound; only the first time.
    void historyTrimmed();

private:
    friend class TrackStep;
    friend class MaskPatch;
    void push(TrackStep *step);
    void keepWithinBound();

    TrackData track_;
    QString path_;
    QString dataDir_;
    QUndoStack history_;
    int mergeSerial_ = 0;
    bool rebuilding_ = false;
    int dropped_ = 0;
    /// The colours of the mask the steps' tiles index.
    masktiles::Palette palette_;
    /// During a stroke: the mask before it, and the tiles it touched.
    QImage strokeBefore_;
    std::vector<bool> touched_;
    std::optional<trackproof::Proof> proof_;
};
