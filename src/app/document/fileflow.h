#pragma once

#include "app/document/filedialogsettings.h"
#include "core/state/unitstate.h"

#include <QObject>
#include <QPointer>
#include <optional>

class PupilDocument;
class Prompter;
class TForm2;
class QWidget;

/// Opening and saving program files, with the owner dialog, the question before an open and the
/// closing question: the pupil's work goes to and from a file here, and every message about it
/// is said here. The window's menu handlers call it; it hears nothing of the window but what it
/// is handed, and asks the window by signals for what only the window can do.
class FileFlow : public QObject
{
    Q_OBJECT

public:
    /// What the window hands the file flow; every pointer outlives it.
    struct Parts
    {
        QWidget *window = nullptr; ///< the boxes come over it; a save writes its title
        QWidget *panel = nullptr;  ///< Panel2, whose place a save writes
        Prompter *prompter = nullptr;
        UnitState *state = nullptr;
        PupilDocument *document = nullptr;
        FileDialogSettings *openDialog = nullptr; ///< OpenDialog1
        FileDialogSettings *saveDialog = nullptr; ///< SaveDialog1
    };

    explicit FileFlow(Parts parts) : parts_(parts) {}

    /// The owner dialog (Form2), made after the window.
    void setOwnerDialog(TForm2 *dialog) { ownerDialog_ = dialog; }

    /// "Spara": true when the file was written.
    bool save();
    /// "Öppna": the question about unsaved work, the file dialog and the open.
    void open();
    /// The open of a chosen file, from the owner dialog on; a file named on the command line
    /// goes the same way.
    void openFile(const QString &path);
    /// The closing question; false when the window is to stay open.
    bool mayClose();

signals:
    /// A save is about to write: the list on view goes into the store first.
    void storeWanted();
    /// The closing save is about to write: a run in progress stops first.
    void stopWanted();
    /// A save has passed the owner check: the file at `path` is replaced next.
    void replacingFile(const QString &path);
    /// An open has put the file's work in the state: the window opens the track it names
    /// (or its own, when the file names none).
    void fileRead(std::optional<int> namedTrack);

private:
    Parts parts_;
    QPointer<TForm2> ownerDialog_;
};
