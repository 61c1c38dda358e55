#pragma once

#include "core/engine/runrecord.h"
#include "core/track/trackfile.h"
#include "paper/runpage.h"

#include <QColor>
#include <QList>
#include <QWidget>

/// A track with one run or two on it, scaled to fit: the picture, the barriers as the first run
/// left them, and each run's trail and crash ring as the aids draw them, each trail in its own
/// colour.
class RunPicture : public QWidget
{
    Q_OBJECT

public:
    struct Run
    {
        RunRecord record;
        QColor colour; ///< of its stretches
    };

    explicit RunPicture(QWidget *parent = nullptr);

    /// The track shown, its barrier frames read from `pictures`; no runs.
    void setTrack(const TrackData &track, const QString &pictures);
    void setRuns(const QList<Run> &runs);
    const QList<Run> &runs() const { return runs_; }

    /// The colours of the first and the second run of a comparison.
    static QColor firstColour();
    static QColor secondColour();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TrackData track_;
    QString dataDir_;
    QList<PageBarrier> barriers_;
    QList<Run> runs_;
};
