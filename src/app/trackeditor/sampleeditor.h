#pragma once

#include "app/widgets/linecontrols.h"

#include <QStringList>
#include <QWidget>

class LineListBox;
class ListEditor;
class Prompter;
class QLabel;
class QPushButton;

/// The sample solution of a track, edited with the pupil's own controls and rules (ListEditor,
/// LineControls, LineListBox, ValueField): a command, its value, and the buttons that add,
/// replace, insert, delete and move lines. It keeps no lines of its own beyond what the list shows:
/// each edit is handed on as the whole new list (edited), and an undo puts a list back (setLines).
class SampleEditor : public QWidget
{
    Q_OBJECT

public:
    SampleEditor(Prompter &prompter, QWidget *parent = nullptr);

    /// Shows `lines`, keeping the selection where it can.
    void setLines(const QStringList &lines);
    QStringList lines() const;
    int selected() const;
    void select(int index);

    // The buttons, as the user presses them.
    void addClick();    ///< "Lägg till"
    void updateClick(); ///< "Uppdatera"
    void insertClick(); ///< "Infoga"
    void deleteClick(); ///< "Radera"
    void upClick();     ///< "Upp"
    void downClick();   ///< "Ned"
    void clearClick();  ///< "Töm"
    /// Adds `lines` after the selected line, or at the end (the ruler's lines).
    void addLines(const QStringList &lines);

    LineControls controls;
    LineListBox *list = nullptr;
    QLabel *unitLabel = nullptr; ///< "px", "ms" or "grader" beside the value
    QPushButton *addButton = nullptr, *updateButton = nullptr, *insertButton = nullptr;
    QPushButton *deleteButton = nullptr, *upButton = nullptr, *downButton = nullptr;
    QPushButton *clearButton = nullptr;

signals:
    /// The user changed the list: `step` names the change.
    void edited(const QString &step, const QStringList &lines);
    /// The selected line changed (the ruler measures from where it leaves the truck).
    void selectionChanged(int index);

private:
    void lineClicked();
    void refresh();

    ListEditor *editor_ = nullptr;
};
