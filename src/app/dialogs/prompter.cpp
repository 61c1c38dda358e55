/*
 * Asks the user things through modal dialogs and menus with Swedish texts. The Prompter methods
 * are the way in: those that open something wrap the matching show method in a lambda and give it
 * to modal, whose result they pass back. The QtPrompter methods build the actual Qt widgets, run
 * them and turn the outcome into a bool, an Answer, a file name or an optional index. A cancelled
 * file dialog gives an empty name, and a cancelled choice or menu gives no index.
 */
#include "app/dialogs/prompter.h"

#include "app/dialogs/swedishfilecolumns.h"
#include "core/engine/clock.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

QMessageBox::Icon qtIcon(Prompter::Icon icon)
{
    // There is no default branch, so a compiler that checks switches can point out a new icon that
    // has no case here.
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

/// A box of ours: the program's name as title, the icon, the text; the buttons are the caller's.
void prepare(QMessageBox &box, const QString &text, Prompter::Icon icon)
{
    box.setWindowTitle(QStringLiteral("Kurvlek"));
    box.setIcon(qtIcon(icon));
    box.setText(text);
}

/// The Swedish labels of our file dialogs, shown; the chosen name, or empty when cancelled.
QString chosenFile(QFileDialog &dialog)
{
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Leta i:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Filtyp:"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Avbryt"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // One name is returned even if the dialog should hand back several.
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

// Qt's own file dialog rather than the desktop's, so that every text in it is ours, in Swedish.
QString fileDialog(QWidget *parent, const QString &title, const QString &folder,
                   const QString &filter, QFileDialog::AcceptMode mode,
                   const QString &defaultSuffix)
{
    QFileDialog dialog(parent, title, folder, filter);
    // Set before the other properties, as Qt asks for options, and needed for the proxy model
    // below, which the desktop's own dialog would not use.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new SwedishFileColumns(&dialog));
    dialog.setAcceptMode(mode);
    // AnyFile holds for opening too, so the name that comes back may belong to no existing file;
    // the caller has to cope with that.
    dialog.setFileMode(QFileDialog::AnyFile);
    // Saving over a file is decided by the owner check, not by a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt adds the suffix to a name typed without one; an empty suffix adds nothing.
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Filnamn:"));
    dialog.setLabelText(QFileDialog::Accept, mode == QFileDialog::AcceptSave
                                                 ? QStringLiteral("Spara")
                                                 : QStringLiteral("Öppna"));
    return chosenFile(dialog);
}

/// The small menu as the user sees it and as it is measured for placing.
void fillMenu(QMenu &menu, const QStringList &items)
{
    // Added in the order of the list, which showPopupMenu relies on when it turns the chosen
    // action back into an index.
    for (const QString &item : items)
        menu.addAction(item);
}

} // namespace

void Prompter::suspendWhileOpen(Clock &clock)
{
    // Both hooks hold a reference to the clock, not a copy, so the clock must live for as long as
    // they can be called. A second call replaces the hooks of the first.
    beforeModal = [&clock] { clock.suspend(); };
    afterModal = [&clock] { clock.resume(); };
}

void Prompter::message(QWidget *parent, const QString &text, Icon icon)
{
    modal([&] { showMessage(parent, text, icon); });
}

bool Prompter::askYesNo(QWidget *parent, const QString &text, Icon icon, const QString &yes,
                        const QString &no)
{
    return modal([&] {
        // Empty button texts are replaced here, so showYesNo gets the finished labels and needs no
        // defaults of its own.
        return showYesNo(parent, text, icon, yes.isEmpty() ? QStringLiteral("Ja") : yes,
                         no.isEmpty() ? QStringLiteral("Nej") : no);
    });
}

Prompter::Answer Prompter::askYesNoCancel(QWidget *parent, const QString &text, Icon icon)
{
    return modal([&] { return showYesNoCancel(parent, text, icon); });
}

QString Prompter::openFileName(QWidget *parent, const QString &title, const QString &folder,
                               const QString &filter)
{
    return modal([&] { return showOpenDialog(parent, title, folder, filter); });
}

QString Prompter::saveFileName(QWidget *parent, const QString &title, const QString &folder,
                               const QString &filter, const QString &defaultSuffix)
{
    return modal([&] { return showSaveDialog(parent, title, folder, filter, defaultSuffix); });
}

QString Prompter::folderName(QWidget *parent, const QString &title, const QString &folder)
{
    return modal([&] { return showFolderDialog(parent, title, folder); });
}

bool Prompter::exec(QDialog &dialog)
{
    // The dialog stays the caller's, who can read its fields after this returns.
    return modal([&] { return showDialog(dialog); });
}

std::optional<int> Prompter::choose(QWidget *parent, const QString &title, const QString &text,
                                    const QStringList &items)
{
    return modal([&] { return showChoice(parent, title, text, items); });
}

bool Prompter::print(QWidget *parent, QPrinter &printer)
{
    return modal([&] { return showPrintDialog(parent, printer); });
}

std::optional<int> Prompter::popupMenu(QWidget *parent, const QRect &where,
                                       const QStringList &items)
{
    return modal([&] { return showPopupMenu(parent, where, items); });
}

QSize Prompter::popupMenuSize(QWidget *parent, const QStringList &items)
{
    // The menu is filled but never opened, so this does not go through modal. Using the same
    // fillMenu and parent as showPopupMenu keeps the measured size true to the menu that is later
    // shown.
    QMenu menu(parent);
    fillMenu(menu, items);
    return menu.sizeHint();
}

void QtPrompter::showMessage(QWidget *parent, const QString &text, Icon icon)
{
    QMessageBox box(parent);
    prepare(box, text, icon);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool QtPrompter::showYesNo(QWidget *parent, const QString &text, Icon icon,
                           const QString &yesText, const QString &noText)
{
    QMessageBox box(parent);
    prepare(box, text, icon);
    QPushButton *yes = box.addButton(yesText, QMessageBox::YesRole);
    QPushButton *no = box.addButton(noText, QMessageBox::NoRole);
    // Enter means yes, while Escape or closing the box counts as a click on the no button, so the
    // comparison below gives false for both.
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

Prompter::Answer QtPrompter::showYesNoCancel(QWidget *parent, const QString &text, Icon icon)
{
    QMessageBox box(parent);
    prepare(box, text, icon);
    QPushButton *yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Nej"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Avbryt"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    // Whatever is neither yes nor no counts as Cancel, so closing the box never reads as an
    // answer.
    return box.clickedButton() == no ? Answer::No : Answer::Cancel;
}

QString QtPrompter::showOpenDialog(QWidget *parent, const QString &title, const QString &folder,
                                   const QString &filter)
{
    // A name typed without a suffix means a file of the filter's kind: "elev" opens "elev.kvl".
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    // The first pattern in the filter decides: "(*.kvl *.txt)" gives "kvl". A filter such as "*.*"
    // does not match, captured(1) is then empty and typed names are left as they are.
    const QString suffix = pattern.match(filter).captured(1);
    return fileDialog(parent, title, folder, filter, QFileDialog::AcceptOpen, suffix);
}

QString QtPrompter::showSaveDialog(QWidget *parent, const QString &title, const QString &folder,
                                   const QString &filter, const QString &defaultSuffix)
{
    return fileDialog(parent, title, folder, filter, QFileDialog::AcceptSave, defaultSuffix);
}

QString QtPrompter::showFolderDialog(QWidget *parent, const QString &title, const QString &folder)
{
    QFileDialog dialog(parent, title, folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    // Qt heeds ShowDirsOnly in Directory mode, which is why the file mode is set as well.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Mapp:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Välj"));
    return chosenFile(dialog);
}

bool QtPrompter::showDialog(QDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

std::optional<int> QtPrompter::showChoice(QWidget *parent, const QString &title,
                                          const QString &text, const QStringList &items)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(text, &dialog));
    // The group stands on the stack although the dialog is its parent. Declared after the dialog,
    // it is destroyed first and leaves the dialog's children, so it is not deleted twice. The
    // widgets made with new are freed by the dialog.
    QButtonGroup group(&dialog);
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], &dialog);
        // The first item starts out chosen, so OK at once returns 0.
        button->setChecked(i == 0);
        // The id is the item's place in the list, and checkedId below gives it back as the answer.
        group.addButton(button, int(i));
        layout->addWidget(button);
    }
    auto *buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Avbryt"), QDialogButtonBox::RejectRole);
    // The button box just emits signals; without these two connections neither button would close
    // the dialog.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // checkedId is -1 when no button is checked, as with an empty list, so OK there also gives no
    // choice.
    if (dialog.exec() != QDialog::Accepted || group.checkedId() < 0)
        return std::nullopt;
    return group.checkedId();
}

bool QtPrompter::showPrintDialog(QWidget *parent, QPrinter &printer)
{
    // The dialog works on the caller's printer, so the settings chosen in it are there for the
    // printing that follows.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Skriv ut"));
    return dialog.exec() == QDialog::Accepted;
}

std::optional<int> QtPrompter::showPopupMenu(QWidget *parent, const QRect &where,
                                             const QStringList &items)
{
    QMenu menu(parent);
    fillMenu(menu, items);
    // exec takes a point in screen coordinates, so `where` must be given in those; its size is not
    // used here. The result is null when the menu is closed without a choice.
    const QAction *chosen = menu.exec(where.topLeft());
    // Choosing the third item gives index 2. A null action is not in the list and gives -1, which
    // the test below turns into no answer.
    const qsizetype index = menu.actions().indexOf(chosen);
    return chosen && index >= 0 ? std::optional<int>(int(index)) : std::nullopt;
}
