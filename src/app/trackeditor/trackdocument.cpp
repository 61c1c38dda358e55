#include "app/trackeditor/trackdocument.h"

#include <QPainter>
#include <QUndoCommand>

/// A change of the track's values (everything but the mask): the whole value before and after,
/// without the mask, so that no step keeps a mask of its own alive.
class TrackEditCommand : public QUndoCommand
{
public:
    TrackEditCommand(TrackDocument &doc, const QString &name, TrackData before, TrackData after,
                     int mergeKey)
        : QUndoCommand(name), doc_(doc), before_(std::move(before)), after_(std::move(after)),
          key_(mergeKey)
    {
    }
    void undo() override { doc_.replace(before_); }
    void redo() override { doc_.replace(after_); }
    int id() const override { return key_ ? key_ : -1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        after_ = static_cast<const TrackEditCommand *>(other)->after_;
        return true;
    }

private:
    TrackDocument &doc_;
    TrackData before_;
    TrackData after_;
    int key_;
};

/// A stroke on the mask: only the rectangle it changed, before and after.
class MaskStrokeCommand : public QUndoCommand
{
public:
    MaskStrokeCommand(TrackDocument &doc, const QString &name, QRect rect, QImage before,
                      QImage after)
        : QUndoCommand(name), doc_(doc), rect_(rect), before_(std::move(before)),
          after_(std::move(after))
    {
    }
    void undo() override { doc_.patchMask(rect_, before_); }
    void redo() override
    {
        // The stroke is on the mask already when the step is pushed.
        if (applied_)
            doc_.patchMask(rect_, after_);
        applied_ = true;
    }

private:
    TrackDocument &doc_;
    QRect rect_;
    QImage before_;
    QImage after_;
    bool applied_ = false;
};

TrackDocument::TrackDocument(TrackData track, QString path)
    : track_(std::move(track)), path_(std::move(path))
{
    if (track_.mask.format() != QImage::Format_RGB32)
        track_.mask = track_.mask.convertToFormat(QImage::Format_RGB32);
    // Any step, done, undone or redone, leaves a track that has not been driven.
    connect(&history_, &QUndoStack::indexChanged, this, [this] {
        if (proof_) {
            proof_.reset();
            emit proofChanged();
        }
    });
}

void TrackDocument::edit(const QString &name, const std::function<void(TrackData &)> &change,
                         int mergeKey)
{
    TrackData after = track_;
    change(after);
    if (after == track_)
        return;
    TrackData before = track_;
    before.mask = after.mask = QImage();
    history_.push(new TrackEditCommand(*this, name, std::move(before), std::move(after), mergeKey));
}

QImage &TrackDocument::strokeMask()
{
    return track_.mask;
}

void TrackDocument::beginStroke()
{
    strokeBefore_ = track_.mask; // shared until the stroke paints: then the one copy
}

void TrackDocument::endStroke(const QString &name, const QRect &dirty)
{
    const QRect rect = dirty & track_.mask.rect();
    QImage before = strokeBefore_;
    strokeBefore_ = QImage();
    if (rect.isEmpty() || before.isNull())
        return;
    QImage was = before.copy(rect);
    QImage now = track_.mask.copy(rect);
    if (was == now)
        return;
    history_.push(new MaskStrokeCommand(*this, name, rect, std::move(was), std::move(now)));
}

void TrackDocument::setProof(trackproof::Proof proof)
{
    proof_ = std::move(proof);
    emit proofChanged();
}

void TrackDocument::replace(const TrackData &track)
{
    QImage mask = std::move(track_.mask);
    track_ = track;
    track_.mask = std::move(mask);
    emit changed();
}

void TrackDocument::patchMask(const QRect &rect, const QImage &patch)
{
    QPainter p(&track_.mask);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(rect.topLeft(), patch);
    p.end();
    emit maskChanged(rect);
}
