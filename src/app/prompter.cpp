/*
 * Puts the program's modal questions in two ways: with Qt boxes and file dialogs labelled in
 * Swedish, or from queues of prepared answers. Either way afterModal, if set, is called once the
 * question is over, also after a cancel, and then the answer is returned. QtPrompter keeps nothing
 * between questions, while ScriptedPrompter uses up its answers and adds to asked as it goes.
 */
#include "app/prompter.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon qtIcon(Prompter::Icon icon)
{
    // There is no default label, so a compiler can warn when a new Icon is not handled.
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Qt's own file dialog rather than the desktop's, so that every text in it is ours, in Swedish.
QString fileDialog(QWidget *parent, const QString &title, const QString &folder,
                   const QString &filter, QFileDialog::AcceptMode mode,
                   const QString &defaultSuffix)
{
    QFileDialog dialog(parent, title, folder, filter);
    // Set first, because QFileDialog wants this option in place before its other properties are
    // changed.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // AnyFile accepts a name that does not exist yet, which saving needs. Opening uses it too, so
    // a caller must be ready for a chosen file that is not there.
    dialog.setFileMode(QFileDialog::AnyFile);
    // Saving over a file is decided by the owner check, not by a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Completes a name typed without an ending: with "pdf", "bana" comes back as "bana.pdf".
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Leta i:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Filnamn:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Filtyp:"));
    dialog.setLabelText(QFileDialog::Accept, mode == QFileDialog::AcceptSave
                                                 ? QStringLiteral("Spara")
                                                 : QStringLiteral("Öppna"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Avbryt"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog without a file looks like a cancel to the caller, who has one case to
    // test.
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace

void QtPrompter::message(QWidget *parent, const QString &text, Icon icon)
{
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Kurvlek"));
    box.setIcon(qtIcon(icon));
    box.setText(text);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    if (afterModal)
        afterModal();
}

bool QtPrompter::askYesNo(QWidget *parent, const QString &text, Icon icon)
{
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Kurvlek"));
    box.setIcon(qtIcon(icon));
    box.setText(text);
    QPushButton *yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Nej"), QMessageBox::NoRole);
    // Return answers "Ja", while Escape and closing the box answer "Nej" through the escape
    // button.
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    if (afterModal)
        afterModal();
    // The box is closed but still exists, so it can be asked for its button after afterModal has
    // run.
    return box.clickedButton() == yes;
}

QString QtPrompter::openFileName(QWidget *parent, const QString &title, const QString &folder,
                                 const QString &filter)
{
    const QString name =
        fileDialog(parent, title, folder, filter, QFileDialog::AcceptOpen, QString());
    if (afterModal)
        afterModal();
    return name;
}

QString QtPrompter::saveFileName(QWidget *parent, const QString &title, const QString &folder,
                                 const QString &filter, const QString &defaultSuffix)
{
    const QString name =
        fileDialog(parent, title, folder, filter, QFileDialog::AcceptSave, defaultSuffix);
    if (afterModal)
        afterModal();
    return name;
}

bool QtPrompter::exec(QDialog &dialog)
{
    // The dialog stays the caller's, so its fields can be read after this returns.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (afterModal)
        afterModal();
    return accepted;
}

void ScriptedPrompter::message(QWidget *, const QString &text, Icon)
{
    // Recorded before afterModal, so a question asked from that callback comes later in the list.
    asked.append({QStringLiteral("message"), text});
    if (afterModal)
        afterModal();
}

bool ScriptedPrompter::askYesNo(QWidget *, const QString &text, Icon)
{
    asked.append({QStringLiteral("yesno"), text});
    // Answers go from the front: with true and false queued, a third question gets false. The
    // check is needed because takeFirst may not be called on an empty list.
    const bool answer = yesNoAnswers.isEmpty() ? false : yesNoAnswers.takeFirst();
    if (afterModal)
        afterModal();
    return answer;
}

QString ScriptedPrompter::openFileName(QWidget *, const QString &title, const QString &,
                                       const QString &)
{
    asked.append({QStringLiteral("open"), title});
    // Opening and saving draw on the same queue, so a script lists its file names in the order of
    // the questions, whichever kind they are.
    const QString answer = fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    if (afterModal)
        afterModal();
    return answer;
}

QString ScriptedPrompter::saveFileName(QWidget *, const QString &title, const QString &,
                                       const QString &, const QString &)
{
    asked.append({QStringLiteral("save"), title});
    const QString answer = fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    if (afterModal)
        afterModal();
    return answer;
}

bool ScriptedPrompter::exec(QDialog &dialog)
{
    asked.append({QStringLiteral("dialog"), dialog.windowTitle()});
    bool accepted = false;
    // The function is taken off the queue before it runs, so a dialog it leads to gets the next
    // one. The dialog is not executed here; the function's own result decides.
    if (!dialogAnswers.isEmpty())
        accepted = dialogAnswers.takeFirst()(dialog);
    if (afterModal)
        afterModal();
    return accepted;
}

QStringList ScriptedPrompter::messages() const
{
    QStringList out;
    for (const Asked &a : asked) {
        // Must match the kind that message() records.
        if (a.kind == QLatin1String("message"))
            out << a.text;
    }
    return out;
}
