#pragma once

#include "core/engine/runrecord.h"
#include "core/program/linediff.h"
#include "core/state/unitstate.h"
#include "core/track/trackfile.h"

#include <QAbstractTableModel>
#include <optional>
#include <vector>

/// The attempts on one track as a table, newest first: when, the outcome's sign, the sentence
/// of how the run ended and how many lines changed from the attempt before. An attempt's run is
/// driven again when it is first asked for (its sentence shown, its run chosen) and then kept,
/// so a long history opens at once.
class AttemptsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        Time,
        Outcome,
        Sentence,
        Changes,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    void set(const TrackAttempts &attempts, const TrackData &track, int slot,
             const QString &pictures);
    const TrackData &track() const { return track_; }
    int slot() const { return slot_; }
    const QString &dataDir() const { return dataDir_; }
    std::int32_t dropped() const { return dropped_; }

    /// The attempt in `row`, 0 the newest.
    const Attempt &attempt(int row) const;
    /// Its run; nothing when the track cannot be driven.
    const std::optional<RunRecord> &record(int row) const;
    /// The list of the attempt before the one in `row`; empty before the first.
    QStringList listBefore(int row) const;
    /// What changed from the attempt before to the one in `row`.
    linediff::Diff changes(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<Attempt> newestFirst_;
    TrackData track_;
    int slot_ = 0;
    QString dataDir_;
    std::int32_t dropped_ = 0;
    mutable std::vector<std::optional<std::optional<RunRecord>>> records_;
};
