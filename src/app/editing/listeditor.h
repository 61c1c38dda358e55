#pragma once

// src/app/editing: editing a list of instruction lines with the line's controls, as the main
// window's instruction panel and the track editor's sample do.

#include "app/widgets/linecontrols.h"
#include "core/program/listedit.h"

#include <QObject>
#include <QString>
#include <optional>

class LineListBox;
class Prompter;
class QPushButton;
class QWidget;

/// A list of instruction lines edited with a command, its value and the buttons beside it: the
/// changes (listedit), what is said when the controls hold no line, and what Enter does in the
/// value field and the angle box. Each change is made line by line on the list, so the marks
/// of the list stay on their lines, and told as one step (edited). The controls and the list
/// belong to their panel; the panel decides when its buttons are enabled.
class ListEditor : public QObject
{
    Q_OBJECT

public:
    /// `addButton` is the panel's "Lägg till": Enter adds only while it is enabled. Messages go
    /// to `window`.
    ListEditor(const LineControls &controls, LineListBox *list, QPushButton *addButton,
               Prompter &prompter, QWidget *window);

    const LineControls &controls() const { return controls_; }
    ListState state() const;

    // The buttons, as the user presses them.
    void add();        ///< "Lägg till"
    void update();     ///< "Uppdatera"
    void insert();     ///< "Infoga"
    void remove();     ///< "Radera instruktion"
    void move(int by); ///< "Flytta uppåt" (-1), "Flytta nedåt" (1)
    void clear();      ///< "Töm listan"
    /// The ruler's lines after the selected line, or at the end.
    void addMeasured(const QStringList &lines);
    /// "Hämta listan": the list becomes `lines`, as one step.
    void takeList(const QStringList &lines);

    /// Enter in the value field: a text that is no value is told, else the line is added as
    /// "Lägg till" would.
    void valueEntered();
    /// Enter in the angle box: the line is added as "Lägg till" would; with no angle chosen the
    /// user is told that the angle is missing.
    void angleEntered();
    /// The user picked the selected line: it is shown in the controls. False when it cannot be
    /// read (the user is told; the controls stay as they were) or none is selected.
    bool showSelected();
    /// The list as an undo or a redo leaves it, with the controls emptied.
    void show(const ListState &list);

signals:
    /// The user changed the list from `before` to `after`; `step` names the change.
    void edited(const QString &step, const ListState &before, const ListState &after);

private:
    /// The editor's line, or nothing (a refused value is told).
    std::optional<QString> checkedLine();
    void apply(const std::optional<listedit::Change> &change);

    LineControls controls_;
    LineListBox *list_;
    QPushButton *addButton_;
    Prompter &prompter_;
    QWidget *window_;
};
