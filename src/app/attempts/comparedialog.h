#pragma once

#include "core/track/trackfile.h"

#include <QDialog>
#include <QStringList>

class MarkedList;
class QLabel;
class RunPicture;

/// Two lists on one track side by side, the lines that differ marked (the older one's changed
/// and gone lines, the newer one's changed and new lines), and both runs over one picture of
/// the track, each trail in its own colour: two attempts of a pupil, or two pupils' lists.
class CompareDialog : public QDialog
{
    Q_OBJECT

public:
    struct Side
    {
        QString name; ///< its heading: a time, a pupil
        QStringList lines;
        int speed = 1;
    };

    /// `older` goes left, `newer` right; the runs are driven on `track` in `slot`.
    CompareDialog(const Side &older, const Side &newer, const TrackData &track, int slot,
                  const QString &pictures, QWidget *parent = nullptr);

    MarkedList *left = nullptr;
    MarkedList *right = nullptr;
    QLabel *leftHeading = nullptr;
    QLabel *rightHeading = nullptr;
    RunPicture *picture = nullptr;
};
