// Saving and opening program files: the whole per-track store, the counters and the current
// track, under an owner's name and password. Closing the window offers to save unsaved work.

#include "app/dialogs/prompter.h"
#include "app/dialogs/unit2.h"
#include "app/document/pupildocument.h"
#include "app/widgets/bevelpanel.h"
#include "app/widgets/linelistbox.h"
#include "app/widgets/lines.h"
#include "app/window/unit1.h"
#include "core/files/filereplace.h"
#include "core/files/ownercheck.h"
#include "core/files/programfile.h"
#include "core/files/regularfile.h"
#include "core/track/catalogue.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <optional>

namespace {

QString saved()
{
    return QStringLiteral("Filen är sparad");
}
QString cannotSave()
{
    return QStringLiteral("Kunde inte spara filen");
}
QString cannotOpen()
{
    return QStringLiteral("Kunde inte öppna filen");
}

/// The file a save writes: the chosen path with ".kvl" in place of whatever extension the
/// last component has.
QString kvlTarget(const QString &chosen)
{
    const qsizetype slash = chosen.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = chosen.lastIndexOf(QLatin1Char('.'));
    const QString SFSTR = dot > slash ? chosen.left(dot) : chosen;
    return SFSTR + QStringLiteral(".kvl");
}

/// A name typed without a suffix in the open dialog means the ".kvl" file of that name.
QString completedOpenPath(const QString &chosen)
{
    const QFileInfo info(chosen);
    if (!info.suffix().isEmpty() || regularfile::anythingAt(chosen))
        return chosen;
    return chosen + QStringLiteral(".kvl");
}

QString notYours(const QString &target)
{
    return QStringLiteral("Filen %1 tillhör inte dig.\n"
                          "Alternativt har du angett fel namn eller lösenord.\n\n"
                          "Filen kan inte skrivas över.")
        .arg(target);
}

QString notRegular(const QString &target)
{
    return QStringLiteral("Filen %1 är ingen vanlig fil och kan inte skrivas över.").arg(target);
}

/// The owner's check value cannot be tested: the file may be the user's own, but nobody can
/// tell, so it is not written over.
QString uncheckable(const QString &target, ownercheck::Kind kind)
{
    const QString why =
        kind == ownercheck::Kind::TooCostly
            ? QStringLiteral("Filens lösenordskontroll är gjord med för kostsamma inställningar "
                             "och kan inte prövas.")
            : QStringLiteral("Filens lösenordskontroll är av ett slag som programmet inte kan "
                             "pröva.");
    return QStringLiteral("Filen %1 kan inte skrivas över.\n%2").arg(target, why);
}

QString withReason(const QString &message, programfile::FileProblem problem)
{
    return message + QLatin1Char('\n') + programfile::problemText(problem);
}

} // namespace

bool TForm1::MenuItem20Click()
{
    // Held back during a run by the refresh, which disables the menu item. The closing
    // question may still save in the middle of a run: the run has been stopped, and only the
    // list and the counters are read.
    if (!Form2)
        return false;
    Form2->VALIDATE = false;
    const QString chosen = prompter_.saveFileName(this, SaveDialog1.title, SaveDialog1.initialDir,
                                                  SaveDialog1.filter, SaveDialog1.defaultSuffix);
    if (chosen.isEmpty())
        return false;
    if (!prompter_.exec(*Form2))
        return false;
    const QString name = Form2->Edit1->text();
    const QString password = Form2->Edit2->text();
    const QString target = kvlTarget(chosen);

    // The slow check value first, so that the file whose owner is checked is read just before
    // it is replaced.
    const QString checkValue = ownercheck::checkValue(password);
    if (checkValue.isEmpty()) {
        prompter_.message(this, cannotSave());
        return false;
    }

    // Only the owner of an existing file may write over it. It is read once, and that very
    // file is the one replaced. A file nobody can read has no owner anybody can name: it is
    // refused, and the failure reported after that. A link to nowhere is nobody's file.
    std::optional<regularfile::Identity> checked;
    if (regularfile::anythingAt(target)) {
        const auto old = regularfile::read(target, programfile::maxFileSize);
        const auto *problem = std::get_if<regularfile::Problem>(&old);
        // A folder or a named pipe has no owner at all: say what it is.
        if (problem && *problem == regularfile::Problem::NotRegular) {
            prompter_.message(this, notRegular(target));
            return false;
        }
        const auto *contents = std::get_if<regularfile::Contents>(&old);
        const programfile::Header owner =
            contents ? programfile::readHeader(contents->bytes) : programfile::Header{};
        const ownercheck::Kind kind = ownercheck::kindOf(owner.password);
        if (contents && owner.owner == name && kind != ownercheck::Kind::Checkable) {
            prompter_.message(this, uncheckable(target, kind));
            return false;
        }
        if (owner.owner != name || !ownercheck::matches(password, owner.password)) {
            prompter_.message(this, notYours(target));
            if (problem && *problem != regularfile::Problem::Missing)
                prompter_.message(this,
                                  withReason(cannotSave(), programfile::fileProblem(*problem)));
            return false;
        }
        checked = contents->id;
    }

    getbannr();
    skrivlista();
    const QByteArray bytes = programfile::write(fileContent(name, checkValue));
    // Never a file that the open would refuse.
    if (const auto tooMuch = programfile::boundsProblem(bytes)) {
        prompter_.message(this, withReason(cannotSave(), *tooMuch));
        return false;
    }
    switch (filereplace::replace(target, checked, bytes,
                                 [this, &target] { emit replacingFile(target); })) {
    case filereplace::Result::Written:
        document_->markSaved(lines::all(ListBox1));
        prompter_.message(this, saved());
        return true;
    case filereplace::Result::NotTheCheckedFile:
        prompter_.message(this, notYours(target));
        return false;
    case filereplace::Result::Failed:
        break;
    }
    prompter_.message(this, cannotSave());
    return false;
}

programfile::Content TForm1::fileContent(const QString &owner, const QString &checkValue) const
{
    programfile::Content c;
    c.owner = owner;
    c.password = checkValue;
    c.panelTop = Panel2->y();
    c.panelLeft = Panel2->x();
    c.reached = state_.REACHED;
    c.tries = state_.TRIES;
    c.crashes = state_.CRASCHES;
    c.allStars = state_.ALLSTARS;
    c.title = windowTitle();
    c.work = state_.work;
    return c;
}

void TForm1::MenuItem21Click()
{
    // The open chooses a track: never under a run (the refresh disables the item as well).
    if (running() || !Form2)
        return;
    if (!state_.CHANGESAVED) {
        switch (prompter_.askYesNoCancel(
            this,
            QStringLiteral("Du har inte sparat.\n"
                           "Vill du göra det innan du öppnar en annan fil?"),
            Prompter::Icon::Question)) {
        case Prompter::Answer::Yes:
            if (!MenuItem20Click())
                return;
            break;
        case Prompter::Answer::No:
            break;
        case Prompter::Answer::Cancel:
            return;
        }
    }
    Form2->VALIDATE = true;
    const QString chosen =
        prompter_.openFileName(this, OpenDialog1.title, OpenDialog1.initialDir, OpenDialog1.filter);
    if (chosen.isEmpty())
        return;
    openProgramFile(completedOpenPath(chosen));
}

void TForm1::openAtStart(const QString &path)
{
    QTimer::singleShot(0, this, [this, path] {
        if (!Form2)
            return;
        Form2->VALIDATE = true;
        openProgramFile(path);
    });
}

void TForm1::openProgramFile(const QString &path)
{
    const auto file = programfile::readFile(path);
    if (const auto *problem = std::get_if<programfile::FileProblem>(&file)) {
        // Named, as a file given on the command line was never chosen in a dialog.
        prompter_.message(this, cannotOpen() + QLatin1Char('\n') + path + QLatin1Char('\n') +
                                    programfile::problemText(path, *problem));
        return;
    }
    const QByteArray *bytes = &std::get<QByteArray>(file);
    const programfile::Header owner = programfile::readHeader(*bytes);
    Form2->COMPNAME = owner.owner;
    Form2->COMPPASS = owner.password;
    if (!prompter_.exec(*Form2)) {
        prompter_.message(this, cannotOpen());
        return;
    }

    // The whole file is read before anything is assigned: a damaged file changes nothing.
    const auto read = programfile::read(*bytes);
    if (const auto *error = std::get_if<programfile::ReadError>(&read)) {
        prompter_.message(this, cannotOpen() + QLatin1Char('\n') + error->text);
        return;
    }
    const programfile::Content &c = std::get<programfile::Content>(read);
    // The instruction panel stays where the layout keeps it, at the right edge: a file cannot
    // move it out of sight. Its top and left in the file are only written.
    state_.REACHED = c.reached;
    state_.TRIES = c.tries;
    state_.CRASCHES = c.crashes;
    state_.ALLSTARS = c.allStars;
    // A title that names no track would leave the open track without a name; the window keeps
    // its own, and the choice below brings that track up again from the opened store.
    if (const auto named = catalogue::trackFromTitle(c.title))
        showTrack(named);
    state_.work = c.work;
    state_.LOADSTART = true;
    MenuItem4Click(this);
    // The opened work is the saved one, with histories of its own from here on.
    document_->opened(lines::all(ListBox1));
    Checkbutts();
}

bool TForm1::FormClose()
{
    if (state_.CHANGESAVED)
        return true;
    // Outside game mode "Spara" is disabled, but the answer "Ja" saves all the same.
    switch (prompter_.askYesNoCancel(
        this, QStringLiteral("Du har inte sparat.\nVill du göra det innan du programmet stängs?"),
        Prompter::Icon::Question)) {
    case Prompter::Answer::Yes:
        // A run, a demonstration above all, ends first: the save keeps the pupil's lines.
        stopRun();
        return MenuItem20Click();
    case Prompter::Answer::No:
        return true;
    case Prompter::Answer::Cancel:
        break;
    }
    return false;
}
