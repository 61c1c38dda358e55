
#include "app/document/fileflow.h"

#include "app/dialogs/prompter.h"
#include "app/dialogs/unit2.h"
#include "app/document/pupildocument.h"
#include "core/files/filereplace.h"
#include "core/files/ownercheck.h"
#include "core/files/programfile.h"
#include "core/files/regularfile.h"
#include "core/state/workspace.h"
#include "core/track/catalogue.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QWidget>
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

bool FileFlow::save()
{
    // Held back during a run by the refresh, which disables the menu item. The closing
    // question may still save in the middle of a run: the run has been stopped, and only the
    // list and the counters are read.
    TForm2 *Form2 = ownerDialog_;
    if (!Form2)
        return false;
    Form2->VALIDATE = false;
    const QString chosen = parts_.prompter->saveFileName(
        parts_.window, parts_.saveDialog->title, parts_.saveDialog->initialDir,
        parts_.saveDialog->filter, parts_.saveDialog->defaultSuffix);
    if (chosen.isEmpty())
        return false;
    if (!parts_.prompter->exec(*Form2))
        return false;
    const QString name = Form2->Edit1->text();
    const QString password = Form2->Edit2->text();
    const QString target = kvlTarget(chosen);

    // The slow check value first, so that the file whose owner is checked is read just before
    // it is replaced.
    const QString checkValue = ownercheck::checkValue(password);
    if (checkValue.isEmpty()) {
        parts_.prompter->message(parts_.window, cannotSave());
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
            parts_.prompter->message(parts_.window, notRegular(target));
            return false;
        }
        const auto *contents = std::get_if<regularfile::Contents>(&old);
        const programfile::Header owner =
            contents ? programfile::readHeader(contents->bytes) : programfile::Header{};
        const ownercheck::Kind kind = ownercheck::kindOf(owner.password);
        if (contents && owner.owner == name && kind != ownercheck::Kind::Checkable) {
            parts_.prompter->message(parts_.window, uncheckable(target, kind));
            return false;
        }
        if (owner.owner != name || !ownercheck::matches(password, owner.password)) {
            parts_.prompter->message(parts_.window, notYours(target));
            if (problem && *problem != regularfile::Problem::Missing)
                parts_.prompter->message(
                    parts_.window, withReason(cannotSave(), programfile::fileProblem(*problem)));
            return false;
        }
        checked = contents->id;
    }

    emit storeWanted();
    programfile::Content c;
    c.owner = name;
    c.password = checkValue;
    c.panelTop = parts_.panel->y();
    c.panelLeft = parts_.panel->x();
    c.reached = parts_.state->REACHED;
    c.tries = parts_.state->TRIES;
    c.crashes = parts_.state->CRASCHES;
    c.allStars = parts_.state->ALLSTARS;
    c.title = parts_.window->windowTitle();
    c.work = parts_.state->work;
    const QByteArray bytes = programfile::write(c);
    // Never a file that the open would refuse.
    if (const auto tooMuch = programfile::boundsProblem(bytes)) {
        parts_.prompter->message(parts_.window, withReason(cannotSave(), *tooMuch));
        return false;
    }
    switch (filereplace::replace(target, checked, bytes,
                                 [this, &target] { emit replacingFile(target); })) {
    case filereplace::Result::Written:
        parts_.document->setFile(target, name);
        parts_.document->markSaved(
            workspace::load(parts_.state->work, TrackSlot::fromNumber(parts_.state->BANNR)).value_or(LiveWork{}).lines);
        parts_.prompter->message(parts_.window, saved());
        return true;
    case filereplace::Result::NotTheCheckedFile:
        parts_.prompter->message(parts_.window, notYours(target));
        return false;
    case filereplace::Result::Failed:
        break;
    }
    parts_.prompter->message(parts_.window, cannotSave());
    return false;
}

void FileFlow::open()
{
    TForm2 *Form2 = ownerDialog_;
    if (!Form2)
        return;
    if (!parts_.state->CHANGESAVED) {
        switch (parts_.prompter->askYesNoCancel(
            parts_.window,
            QStringLiteral("Du har inte sparat.\n"
                           "Vill du göra det innan du öppnar en annan fil?"),
            Prompter::Icon::Question)) {
        case Prompter::Answer::Yes:
            if (!save())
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
        parts_.prompter->openFileName(parts_.window, parts_.openDialog->title,
                                      parts_.openDialog->initialDir, parts_.openDialog->filter);
    if (chosen.isEmpty())
        return;
    openFile(completedOpenPath(chosen));
}

void FileFlow::openFile(const QString &path)
{
    TForm2 *Form2 = ownerDialog_;
    if (!Form2)
        return;
    const auto file = programfile::readFile(path);
    if (const auto *problem = std::get_if<programfile::FileProblem>(&file)) {
        // Named, as a file given on the command line was never chosen in a dialog.
        parts_.prompter->message(parts_.window, cannotOpen() + QLatin1Char('\n') + path +
                                                    QLatin1Char('\n') +
                                                    programfile::problemText(path, *problem));
        return;
    }
    const QByteArray *bytes = &std::get<QByteArray>(file);
    const programfile::Header owner = programfile::readHeader(*bytes);
    Form2->COMPNAME = owner.owner;
    Form2->COMPPASS = owner.password;
    if (!parts_.prompter->exec(*Form2)) {
        parts_.prompter->message(parts_.window, cannotOpen());
        return;
    }

    // The whole file is read before anything is assigned: a damaged file changes nothing.
    const auto read = programfile::read(*bytes);
    if (const auto *error = std::get_if<programfile::ReadError>(&read)) {
        parts_.prompter->message(parts_.window, cannotOpen() + QLatin1Char('\n') + error->text);
        return;
    }
    const programfile::Content &c = std::get<programfile::Content>(read);
    // The instruction panel stays where the layout keeps it, at the right edge: a file cannot
    // move it out of sight. Its top and left in the file are only written.
    parts_.state->REACHED = c.reached;
    parts_.state->TRIES = c.tries;
    parts_.state->CRASCHES = c.crashes;
    parts_.state->ALLSTARS = c.allStars;
    parts_.state->work = c.work;
    parts_.state->LOADSTART = true;
    parts_.document->setFile(path, c.owner);
    // A title that names no track would leave the open track without a name; the window keeps
    // its own, and its choice brings that track up again from the opened store.
    emit fileRead(catalogue::trackFromTitle(c.title));
}

bool FileFlow::mayClose()
{
    if (parts_.state->CHANGESAVED)
        return true;
    // Asked with and without game mode, as "Spara" is there in both.
    switch (parts_.prompter->askYesNoCancel(
        parts_.window,
        QStringLiteral("Du har inte sparat.\nVill du göra det innan du programmet stängs?"),
        Prompter::Icon::Question)) {
    case Prompter::Answer::Yes:
        // A run, a demonstration above all, ends first: the save keeps the pupil's lines.
        emit stopWanted();
        return save();
    case Prompter::Answer::No:
        return true;
    case Prompter::Answer::Cancel:
        break;
    }
    return false;
}
