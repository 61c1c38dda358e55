/*
 * Answers a program's boxes and dialogs from lists filled beforehand, without showing anything.
 * The overrides first record the question through opened(), then take the next answer from the
 * list for that kind, so whileOpen runs while the question is pending and can still add its
 * answer. An empty list gives the declining answer. The open, save and folder dialogs share
 * fileAnswers and folders, so their answers must be listed in the order in which the dialogs
 * appear.
 */
#include "scriptedprompter.h"

#include <QDialog>

void ScriptedPrompter::opened(const QString &kind, const QString &text, Icon icon)
{
    // Recorded before the callback, so whileOpen finds the current question last in the list.
    asked.append({kind, text, icon});
    if (whileOpen)
        whileOpen();
}

void ScriptedPrompter::showMessage(QWidget *, const QString &text, Icon icon)
{
    opened(QStringLiteral("message"), text, icon);
}

bool ScriptedPrompter::showYesNo(QWidget *, const QString &text, Icon icon, const QString &,
                                 const QString &)
{
    opened(QStringLiteral("yesno"), text, icon);
    return yesNoAnswers.isEmpty() ? false : yesNoAnswers.takeFirst();
}

Prompter::Answer ScriptedPrompter::showYesNoCancel(QWidget *, const QString &text, Icon icon)
{
    opened(QStringLiteral("yesnocancel"), text, icon);
    return yesNoCancelAnswers.isEmpty() ? Answer::Cancel : yesNoCancelAnswers.takeFirst();
}

QString ScriptedPrompter::showOpenDialog(QWidget *, const QString &title, const QString &folder,
                                         const QString &)
{
    folders << folder;
    opened(QStringLiteral("open"), title);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString ScriptedPrompter::showSaveDialog(QWidget *, const QString &title, const QString &folder,
                                         const QString &, const QString &)
{
    folders << folder;
    opened(QStringLiteral("save"), title);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString ScriptedPrompter::showFolderDialog(QWidget *, const QString &title, const QString &folder)
{
    folders << folder;
    opened(QStringLiteral("folder"), title);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

bool ScriptedPrompter::showDialog(QDialog &dialog)
{
    opened(QStringLiteral("dialog"), dialog.windowTitle());
    // The answer is a function that works on the dialog itself. It is taken off the list before it
    // runs, so a dialog it opens in turn gets the next answer.
    return !dialogAnswers.isEmpty() && dialogAnswers.takeFirst()(dialog);
}

std::optional<int> ScriptedPrompter::showChoice(QWidget *, const QString &, const QString &text,
                                                const QStringList &items)
{
    // The text "A" with the items "b" and "c" is recorded as three lines, A, b and c; the title is
    // not kept.
    opened(QStringLiteral("choice"), (QStringList{text} + items).join(QLatin1Char('\n')));
    return choiceAnswers.isEmpty() ? std::nullopt : choiceAnswers.takeFirst();
}

bool ScriptedPrompter::showPrintDialog(QWidget *, QPrinter &)
{
    opened(QStringLiteral("print"), {});
    return !printAnswers.isEmpty() && printAnswers.takeFirst();
}

std::optional<int> ScriptedPrompter::showPopupMenu(QWidget *, const QRect &where,
                                                   const QStringList &items)
{
    // Added before opened(), so whileOpen can already read where the menu went.
    menus.append({where, items});
    opened(QStringLiteral("menu"), items.join(QLatin1Char('\n')));
    return menuAnswers.isEmpty() ? std::nullopt : menuAnswers.takeFirst();
}

QStringList ScriptedPrompter::messages() const
{
    QStringList out;
    for (const Asked &a : asked) {
        if (a.kind == QLatin1String("message"))
            out << a.text;
    }
    return out;
}
