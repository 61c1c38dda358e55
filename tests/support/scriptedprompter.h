#pragma once

#include "app/dialogs/prompter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

/// Answers from a script and records every question, for tests and benchmarks.
class ScriptedPrompter : public Prompter
{
public:
    struct Asked
    {
        QString kind; ///< "message", "yesno", "yesnocancel", "open", "save", "folder", "dialog",
                      ///< "menu" (its items, one a line), "choice" (its text, then its items,
                      ///< one a line), "print"
        QString text;
        Icon icon = Icon::None;
    };

    /// Answers, taken in order; a question with no answer left gets "Nej" / cancel.
    QList<bool> yesNoAnswers;
    /// For the questions with "Avbryt"; none left answers "Avbryt".
    QList<Answer> yesNoCancelAnswers;
    /// For the file and folder dialogs.
    QStringList fileAnswers;
    /// Runs on the shown dialog (fill its fields, click its buttons); its result is returned.
    QList<std::function<bool(QDialog &)>> dialogAnswers;
    /// For the choices of choose(): the index chosen, or nothing for "Avbryt", as one with no
    /// answer left is.
    QList<std::optional<int>> choiceAnswers;
    /// For the print dialog: true prints; none left cancels.
    QList<bool> printAnswers;
    /// For the small menus: the index of the item chosen, or nothing for a menu closed without a
    /// choice, as one with no answer left is.
    QList<std::optional<int>> menuAnswers;

    /// Runs while each box is open: the time a person takes to read it.
    std::function<void()> whileOpen;

    QList<Asked> asked;
    /// The folder each file or folder dialog opened in, in order.
    QStringList folders;
    QStringList messages() const;
    /// Where each small menu went on the screen and what it offered, in order.
    struct ShownMenu
    {
        QRect where;
        QStringList items;
    };
    QList<ShownMenu> menus;

protected:
    void showMessage(QWidget *parent, const QString &text, Icon icon) override;
    bool showYesNo(QWidget *parent, const QString &text, Icon icon, const QString &yes,
                   const QString &no) override;
    Answer showYesNoCancel(QWidget *parent, const QString &text, Icon icon) override;
    QString showOpenDialog(QWidget *parent, const QString &title, const QString &folder,
                           const QString &filter) override;
    QString showSaveDialog(QWidget *parent, const QString &title, const QString &folder,
                           const QString &filter, const QString &defaultSuffix) override;
    QString showFolderDialog(QWidget *parent, const QString &title, const QString &folder) override;
    bool showDialog(QDialog &dialog) override;
    std::optional<int> showChoice(QWidget *parent, const QString &title, const QString &text,
                                  const QStringList &items) override;
    bool showPrintDialog(QWidget *parent, QPrinter &printer) override;
    std::optional<int> showPopupMenu(QWidget *parent, const QRect &where,
                                     const QStringList &items) override;

private:
    void opened(const QString &kind, const QString &text, Icon icon = Icon::None);
};
