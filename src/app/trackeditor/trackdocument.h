#pragma once

// src/app/trackeditor: the track editor, a window of its own with its own undo history. It
// builds on the widgets, the aids and the dialogs' prompter, and on the core and the drive; the
// main window only opens it.

#include "core/track/trackfile.h"
#include "drive/trackproof.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <optional>

/// The track being edited, as a document: the track value, its undo history and its file.
/// Every edit goes through the history as one step; "modified" is the history's not being
/// clean, and any edit clears the proof.
class TrackDocument : public QObject
{
    Q_OBJECT

public:
    explicit TrackDocument(TrackData track, QString path = {});

    const TrackData &track() const { return track_; }
    const QString &path() const { return path_; }
    void setPath(const QString &path) { path_ = path; }
    QUndoStack &history() { return history_; }
    bool modified() const { return !history_.isClean(); }

    /// An edit of anything but the mask, as one step named `name`. Steps with the same
    /// `mergeKey` (not 0) that follow each other become one: a drag, typing in a field.
    void edit(const QString &name, const std::function<void(TrackData &)> &change,
              int mergeKey = 0);

    /// The mask for a tool to paint on during a stroke; the stroke ends with endStroke().
    QImage &strokeMask();
    /// Before a stroke: the mask as it is, for the step the stroke becomes.
    void beginStroke();
    /// The stroke changed `dirty` (a part of the mask): one step named `name`.
    void endStroke(const QString &name, const QRect &dirty);
    /// Tells the views that `dirty` of the mask changed during a stroke.
    void strokePainted(const QRect &dirty) { emit maskChanged(dirty); }

    /// The proof of the track as it is now, or nothing since the last edit.
    const std::optional<trackproof::Proof> &proof() const { return proof_; }
    bool proved() const { return proof_ && proof_->passed; }
    void setProof(trackproof::Proof proof);

    /// The history is clean: the track is saved as it is.
    void saved() { history_.setClean(); }

signals:
    /// Something of the track but its mask changed (an undo or a redo included).
    void changed();
    /// Part of the mask changed: a stroke as it is painted, or its undo or redo.
    void maskChanged(const QRect &dirty);
    void proofChanged();

private:
    friend class TrackEditCommand;
    friend class MaskStrokeCommand;
    void replace(const TrackData &track);
    void patchMask(const QRect &rect, const QImage &patch);

    TrackData track_;
    QString path_;
    QUndoStack history_;
    QImage strokeBefore_;
    std::optional<trackproof::Proof> proof_;
};
