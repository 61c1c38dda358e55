#pragma once

#include "core/files/programfile.h"
#include "drive/classcheck.h"
#include "drive/headlessstage.h"

#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class Announcer;
class AttemptsDialog;
class CompareDialog;
class ClassModel;
class ClassSortModel;
class FrozenTable;
class Prompter;
class ReportPrinter;
class QComboBox;
class QDialog;
class QLabel;
class QModelIndex;
class QProgressBar;
class QPushButton;

/// The teacher's class overview: a window with one row per program file of a folder, filled
/// while the files are checked in the background (ClassCheck). The window stays usable while
/// the check runs; it can be cancelled, the table sorted by any column, a cell activated (a
/// double click, Enter) to read that pupil's stored list, the table saved as CSV, and the class
/// report printed or saved as PDF (ReportPrinter), made in the background as well. It only
/// reads the pupils' files; it writes nothing but the CSV file the teacher names. It is one
/// stop for Tab among its buttons, closes by Escape and Ctrl+W, and tells a screen reader
/// when the check is done and a PDF saved.
///
/// A folder that holds course files (".kvkurs") can be seen through one of them: "Kurs:"
/// chooses it, or "Ingen kurs"; a folder with exactly one is seen through it from the start.
///
/// The main window hands it the prompter and the drive's options (its data folder); it knows
/// nothing else of the main window.
class ClassView : public QWidget
{
    Q_OBJECT

public:
    ClassView(Prompter &prompter, const HeadlessStage::Options &options, QWidget *parent = nullptr);
    ~ClassView() override;

    /// Checks every ".kvl" file of `folder`, through its course file when it holds exactly one;
    /// a check in progress is cancelled first.
    void check(const QString &folder);
    /// Checks the folder again through the course file at `index` of "Kurs:" (0: "Ingen kurs").
    /// A course file that cannot be read is told, and the folder checked without a course.
    void chooseCourse(int index);
    /// Stops the check; the rows checked so far stay.
    void cancel();
    /// "Spara som CSV…": asks for a file name and writes the table as `kurvlek-drive --class
    /// --csv` does.
    void saveCsv();
    /// "Skriv ut…" and "Spara som PDF…": the class report of the folder's files, the progress
    /// bar and "Avbryt" showing its progress.
    void printReport();
    void savePdf();
    bool reporting() const;
    /// What activating a cell of the table (a double click, Enter) opens: the stored list of a
    /// track's cell, or the pupil's tracks for another cell (also every cell of a file that
    /// cannot be read).
    QDialog *open(const QModelIndex &index);
    /// The stored list of a track of the file in `row` of the model, read again from the file,
    /// in a read-only window with the line where the run ended marked; nothing when the file
    /// cannot be read now (a message says why).
    QDialog *showList(int row, int track);
    /// The attempts kept on track 1 to 10 of the file in `row`, read again from the file; nothing
    /// when the file keeps none there (or cannot be read now).
    QDialog *showAttempts(int row, int track);
    /// The attempts of `owner` on track 1 to 10, newest first, each step from one to the next
    /// marked, and "Jämför" for two of them.
    AttemptsDialog *openAttempts(const QString &owner, int track, const TrackAttempts &attempts);
    /// "Jämför": the last lists of the two pupils whose cells of one track are selected, side by
    /// side; nothing unless two such cells are.
    CompareDialog *compareSelected();
    /// The same for the work on the track of a track file known as `identity`.
    QDialog *showOwnList(int row, const QString &identity);
    /// The ten tracks of the file in `row` of the model, then its tracks of track files: stars,
    /// outcome, the line where the run ended; a double click on one shows its list.
    QDialog *showPupil(int row);
    /// Places and sizes the window within `available` (the screen's free area): as wide as
    /// the owner, the tracks, the total and the file's name need, never wider than there is room.
    void fitTo(const QRect &available);

    bool checking() const { return check_.running(); }
    /// What a screen reader was told last: how many files were checked, a PDF saved.
    QString lastSaid() const;
    const QString &folder() const { return folder_; }

    ClassModel *model = nullptr;
    ClassSortModel *sorted = nullptr; ///< what the table shows
    FrozenTable *table = nullptr;
    QLabel *status = nullptr;
    QLabel *courseLabel = nullptr;
    QComboBox *courseBox = nullptr; ///< "Ingen kurs", then the folder's course files by name
    QLabel *legend = nullptr;
    QProgressBar *progress = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *compareButton = nullptr; ///< "Jämför"
    QPushButton *printButton = nullptr;
    QPushButton *pdfButton = nullptr;
    QPushButton *closeButton = nullptr;

signals:
    /// The check has ended, cancelled or not.
    void checkFinished(bool cancelled);

private:
    void fileChecked(int index, const FileCheck &file);
    void finished(bool cancelled);
    /// The folder's files for the report; nothing (the user told) when it cannot be read.
    std::optional<QStringList> reportFiles();
    void reportProgressed(int done, int total);
    void reportFinished(bool cancelled);
    /// The columns as wide as their content: the tracks and the total as their widest sign,
    /// the owner and the file's name as the names so far, up to a bound.
    void fitColumns();
    /// The tracks of track files after the ten tracks, where the model adds them after Error;
    /// through a course, its tracks in its order, "klara" and "längst", the others hidden.
    void placeOwnColumns();
    /// Checks the folder's program files as the model's course sees them.
    void checkFiles();
    /// A list read again from the file in `row`, in a read-only window titled with `what`.
    QDialog *listWindow(int row, const QString &what, const FileCheck::Track &track,
                        const std::function<QStringList(const programfile::Content &)> &list);

    /// The two selected cells of one track, as rows of the model and the track; nothing else.
    std::optional<std::pair<std::pair<int, int>, int>> comparedCells() const;

    Prompter &prompter_;
    QString dataDir_;
    ClassCheck check_;
    ReportPrinter *report_ = nullptr;
    Announcer *announcer_ = nullptr;
    QString folder_;
    int total_ = 0;
};
