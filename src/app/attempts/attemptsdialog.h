#pragma once

#include "core/state/unitstate.h"
#include "core/track/trackfile.h"

#include <QDialog>
#include <QStringList>

class AttemptsModel;
class CompareDialog;
class MarkedList;
class QLabel;
class QPushButton;
class QTableView;
class RunPicture;

/// The attempts on one track, newest first, each with its time, its outcome's sign and its
/// sentence; the chosen one's list read-only beside another list, the lines that differ marked,
/// and its run on the track with its trail.
///
/// For the pupil ("Mina försök") the other list is her own list as it is now, and "Hämta
/// listan" asks for the chosen list in the editor (listWanted). For the teacher it is the list
/// of the attempt before, so each step from one attempt to the next shows; "Jämför" shows two
/// chosen attempts side by side.
class AttemptsDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        Pupil,
        Teacher
    };

    AttemptsDialog(Mode mode, QWidget *parent = nullptr);

    /// The attempts of track `slot`, whose run is driven on `track` with the pictures of
    /// `pictures`; the newest is chosen.
    void setAttempts(const TrackAttempts &attempts, const TrackData &track, int slot,
                     const QString &pictures);
    /// The pupil's own list, beside the chosen attempt's.
    void setOwnList(const QStringList &lines);
    /// Chooses the attempt in `row` (0 the newest).
    void choose(int row);
    int chosen() const;
    /// "Jämför": the two attempts selected, the older on the left; nothing unless two are.
    CompareDialog *compare();

    static QString emptyText() { return QStringLiteral("Inga försök på den här banan än."); }

    AttemptsModel *model = nullptr;
    QTableView *table = nullptr;
    QLabel *empty = nullptr;   ///< "Inga försök på den här banan än."
    QLabel *dropped = nullptr; ///< how many older attempts are no longer kept
    QLabel *chosenHeading = nullptr;
    QLabel *otherHeading = nullptr;
    MarkedList *chosenList = nullptr;
    MarkedList *otherList = nullptr;
    RunPicture *picture = nullptr;
    QPushButton *takeButton = nullptr;    ///< "Hämta listan", the pupil's
    QPushButton *compareButton = nullptr; ///< "Jämför", the teacher's
    QPushButton *closeButton = nullptr;

signals:
    /// "Hämta listan": the pupil wants `lines` in the editor.
    void listWanted(const QStringList &lines);

private:
    void showChosen();
    void refreshButtons();

    Mode mode_;
    QStringList own_;
};
