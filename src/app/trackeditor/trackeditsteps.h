#pragma once

#include "core/track/trackfile.h"

#include <QByteArray>
#include <QRect>
#include <QStringList>
#include <QUndoCommand>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

class TrackDocument;

/// What makes steps one: steps of the same id that follow each other merge (typing in one field,
/// one drag), until TrackDocument::breakMerge(). Every merging step of the editor has its id here.
enum class MergeId
{
    None = -1, ///< never merged
    Name = 1,
    Author,
    Task,
    Hint,
    Gold,
    Phase1,      ///< barrier 1's start typed in its field
    Phase2,      ///< barrier 2's start typed in its field
    PhaseDrag,   ///< a barrier's band dragged on the timeline
    TruckMove,   ///< the truck dragged, or moved by the keys
    BarrierMove, ///< a barrier dragged or put out, or moved by the keys
    Hint2,       ///< the ladder's second hint; Hint is its first
    Hint3,
    HintAfter,
};

/// One step of the track editor's history: it knows its size, and can hand its data over to a
/// new step when the history is kept without its oldest steps.
class TrackStep : public QUndoCommand
{
public:
    TrackStep(TrackDocument &doc, const QString &name, MergeId id, int serial);

    int id() const override { return int(id_); }
    /// The bytes the step holds.
    virtual std::size_t bytes() const = 0;
    /// A new step that holds this one's data, as done already: its first redo does nothing.
    virtual TrackStep *moved() = 0;

protected:
    TrackDocument &doc() const { return doc_; }
    TrackData &track() const;
    void changed() const;
    void maskChanged(const QRect &dirty) const;
    /// The history is being made again without its oldest steps: no step merges.
    bool rebuilding() const;
    MergeId mergeId() const { return id_; }
    int serial() const { return serial_; }
    std::size_t nameBytes() const { return size_t(text().capacity()) * sizeof(QChar); }

private:
    TrackDocument &doc_;
    MergeId id_;
    int serial_; ///< steps merge only within one serial: TrackDocument::breakMerge()
};

/// The bytes a value holds beside its own size.
template <typename T> std::size_t heapBytes(const T &value)
{
    if constexpr (std::is_same_v<T, QString>) {
        return size_t(value.capacity()) * sizeof(QChar);
    } else if constexpr (std::is_same_v<T, QStringList>) {
        std::size_t n = size_t(value.capacity()) * sizeof(QString);
        for (const QString &s : value)
            n += heapBytes(s);
        return n;
    } else if constexpr (requires { value.capacity(); }) {
        return size_t(value.capacity()) * sizeof(typename T::value_type);
    } else {
        return 0;
    }
}

/// A change of one value of the track (a field, the start, the barriers): the step keeps the
/// other value and swaps it with the track's on undo and redo. Merged with the next change, it
/// keeps the value before both, and goes when that is the value after.
template <typename T> class ChangeValue final : public TrackStep
{
public:
    using Get = std::function<T(const TrackData &)>;
    using Set = std::function<void(TrackData &, const T &)>;

    ChangeValue(TrackDocument &doc, const QString &name, Get get, Set set, T value, MergeId id,
                int serial, bool done = false)
        : TrackStep(doc, name, id, serial), get_(std::move(get)), set_(std::move(set)),
          value_(std::move(value)), done_(done)
    {
    }

    void undo() override { swap(); }
    void redo() override
    {
        if (std::exchange(done_, false))
            return;
        swap();
    }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = dynamic_cast<const ChangeValue *>(other);
        if (!next || next->serial() != serial() || rebuilding())
            return false;
        // The next step is done: the track holds its value, this step the one before both.
        setObsolete(get_(track()) == value_);
        return true;
    }
    std::size_t bytes() const override { return sizeof(*this) + nameBytes() + heapBytes(value_); }
    TrackStep *moved() override
    {
        return new ChangeValue(doc(), text(), std::move(get_), std::move(set_), std::move(value_),
                               mergeId(), serial(), true);
    }

private:
    void swap()
    {
        T now = get_(track());
        set_(track(), value_);
        value_ = std::move(now);
        changed();
    }

    Get get_;
    Set set_;
    T value_;
    bool done_;
};

/// A tile of the mask a stroke changed, packed (masktiles): before the stroke and after it.
struct MaskTile
{
    int number;
    QByteArray before;
    QByteArray after;
};

/// A stroke on the mask: only the tiles it changed, before and after.
class MaskPatch final : public TrackStep
{
public:
    MaskPatch(TrackDocument &doc, const QString &name, std::vector<MaskTile> tiles);

    void undo() override { put(&MaskTile::before); }
    void redo() override
    {
        // The stroke is on the mask already when the step is pushed.
        if (std::exchange(done_, false))
            return;
        put(&MaskTile::after);
    }
    std::size_t bytes() const override { return bytes_; }
    TrackStep *moved() override;

private:
    void put(QByteArray MaskTile::*side);

    std::vector<MaskTile> tiles_;
    std::size_t bytes_ = 0;
    bool done_ = true;
};
