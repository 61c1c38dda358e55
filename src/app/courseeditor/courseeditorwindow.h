#pragma once

#include "app/courseeditor/coursedocument.h"

#include <QMainWindow>

class Prompter;
class QAction;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

/// "Kursredigeraren": a small window of its own in which a teacher puts tracks in the order a
/// class plays them and says what opens each. The rules of every edit are the core's
/// (courseedit); the window shows the course, makes each edit one step of its history ("Ångra",
/// "Gör om") and saves the course file with the course's own tracks carried in.
class CourseEditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    CourseEditorWindow(Course course, QString path, Prompter &prompter, QWidget *parent = nullptr);

    CourseDocument &document() { return doc_; }
    /// Where the file dialogs open while the course has no file: the teacher's folder.
    void setProposedFolder(const QString &folder) { proposedFolder_ = folder; }

    /// The track chosen in the list, -1 for none.
    int chosen() const;
    void choose(int row);

    /// "Lägg till inbyggd bana…": one of the ten, by a small choice.
    void addBuiltinClick();
    /// "Lägg till banfil…": a finished track file, carried in the course from now on.
    void addFileClick();
    void removeClick();
    /// "Flytta upp" (-1) and "Flytta ned" (+1): the chosen track.
    void moveClick(int by);
    /// "Spara" and "Spara som…": true when the file was written.
    bool saveClick();
    bool saveAsClick();
    /// The closing question; false keeps the window open.
    bool mayClose();

    // The controls, for the user and for tests.
    QLineEdit *nameField = nullptr, *authorField = nullptr;
    QTableWidget *trackTable = nullptr; ///< one row a track: its name, what opens it, its day
    QPushButton *addBuiltinButton = nullptr, *addFileButton = nullptr, *removeButton = nullptr;
    QPushButton *upButton = nullptr, *downButton = nullptr;
    QRadioButton *openButton = nullptr, *previousButton = nullptr, *starsButton = nullptr;
    QSpinBox *starsField = nullptr;
    QCheckBox *opensBox = nullptr; ///< "Öppnas tidigast"
    QDateEdit *opensField = nullptr;
    QAction *undoAction = nullptr, *redoAction = nullptr;
    QAction *saveAction = nullptr, *saveAsAction = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    QWidget *buildTrackPanel();
    void showCourse(int chosen);
    void showChosen();
    void showTitle();
    bool saveTo(const QString &path);
    /// Says why the course cannot be saved as it is; false when it can.
    bool refuseSave();
    QString folder() const;
    /// The chosen track's rule as the buttons and the field say it.
    void unlockChosen();
    void opensChosen();

    Prompter &prompter_;
    CourseDocument doc_;
    QString proposedFolder_;
    QAction *addBuiltinAction_ = nullptr, *addFileAction_ = nullptr, *removeAction_ = nullptr;
    QAction *upAction_ = nullptr, *downAction_ = nullptr;
};
