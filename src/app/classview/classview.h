#pragma once

#include "drive/classcheck.h"
#include "drive/headlessstage.h"

#include <QWidget>

class ClassModel;
class ClassSortModel;
class Prompter;
class QDialog;
class QLabel;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QTableView;

/// The teacher's class overview: a window with one row per program file of a folder, filled
/// while the files are checked in the background (ClassCheck). The window stays usable while
/// the check runs; it can be cancelled, the table sorted by any column, a cell double-clicked
/// to read that pupil's stored list, and the table saved as CSV. It only reads the pupils'
/// files; it writes nothing but the CSV file the teacher names.
///
/// The main window hands it the prompter and the drive's options (its data folder); it knows
/// nothing else of the main window.
class ClassView : public QWidget
{
    Q_OBJECT

public:
    ClassView(Prompter &prompter, const HeadlessStage::Options &options, QWidget *parent = nullptr);
    ~ClassView() override;

    /// Checks every ".kvl" file of `folder`; a check in progress is cancelled first.
    void check(const QString &folder);
    /// Stops the check; the rows checked so far stay.
    void cancel();
    /// "Spara som CSV…": asks for a file name and writes the table as `kurvlek-drive --class
    /// --csv` does.
    void saveCsv();
    /// The stored list of the pupil and track of a cell of the table (a track column), in a
    /// read-only window; nothing for another column.
    QDialog *showList(const QModelIndex &index);

    bool checking() const { return check_.running(); }
    const QString &folder() const { return folder_; }

    ClassModel *model = nullptr;
    ClassSortModel *sorted = nullptr; ///< what the table shows
    QTableView *table = nullptr;
    QLabel *status = nullptr;
    QProgressBar *progress = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *closeButton = nullptr;

signals:
    /// The check has ended, cancelled or not.
    void checkFinished(bool cancelled);

private:
    void fileChecked(int index, const FileCheck &file);
    void finished(bool cancelled);

    Prompter &prompter_;
    ClassCheck check_;
    QString folder_;
    int total_ = 0;
};
