#pragma once

// src/app/attempts: a pupil's attempts in the window: each run of her list kept as one.

#include "core/state/unitstate.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <functional>

class RunSession;
struct RunRecord;

/// Keeps every run of the pupil's list as an attempt on its track (attemptlog), the
/// demonstration's excepted; a replay is no run. The list is taken as the run starts, the
/// attempt added once its record is finished.
class AttemptRecorder : public QObject
{
    Q_OBJECT

public:
    using Now = std::function<QDateTime()>;
    struct Parts
    {
        RunSession *session = nullptr;
        Workspace *work = nullptr;
        std::function<QStringList()> list; ///< the pupil's list as it stands
    };
    explicit AttemptRecorder(Parts parts, QObject *parent = nullptr);

    /// Where the date and time of an attempt come from; the wall's local time by default.
    void setNow(Now now) { now_ = std::move(now); }

signals:
    /// An attempt was added to the track in `slot` (workspace.h).
    void added(int slot);

private:
    void started(const RunRecord &run);
    void ended(const RunRecord &run);

    Parts parts_;
    Now now_ = [] { return QDateTime::currentDateTime(); };
    QStringList list_;
    QDateTime at_;
};
