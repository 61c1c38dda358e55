// Saving and opening program files: the whole per-track store, the counters and the current
// track, under an owner's name and password. Closing the window offers to save unsaved work.

#include "app/bevelpanel.h"
#include "app/lines.h"
#include "app/prompter.h"
#include "app/unit1.h"
#include "app/unit2.h"
#include "core/files/ownercheck.h"
#include "core/files/programfile.h"
#include "core/track/catalogue.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QSaveFile>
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

/// The bytes of a program file, or nothing when it cannot be read or is too large.
std::optional<QByteArray> readSmallFile(const QString &path)
{
    auto read = programfile::readFile(path);
    if (auto *bytes = std::get_if<QByteArray>(&read))
        return std::move(*bytes);
    return std::nullopt;
}

} // namespace

void TForm1::MenuItem20Click()
{
    // Held back during a run by the refresh, which disables the menu item. The closing
    // question may still save in the middle of a run: the run only reads the list and counts.
    if (!Form2)
        return;
    bool WRITEOK = true;
    Form2->VALIDATE = false;
    const QString chosen = prompter.saveFileName(this, SaveDialog1.title, SaveDialog1.initialDir,
                                                 SaveDialog1.filter, SaveDialog1.defaultSuffix);
    if (chosen.isEmpty())
        return;
    if (!prompter.exec(*Form2))
        return;
    const QString name = Form2->Edit1->text();
    const QString password = Form2->Edit2->text();
    const QString target = kvlTarget(chosen);

    bool failed = false;
    if (QFileInfo::exists(target)) {
        // Only the owner of an existing file may write over it. An unreadable file has no
        // owner anybody can name, so it is refused, and the failure reported after that.
        const std::optional<QByteArray> old = readSmallFile(target);
        failed = !old;
        const programfile::Header owner =
            old ? programfile::readHeader(*old) : programfile::Header{};
        const QString &OLDNAME = owner.owner;
        const QString &OLDPASS = owner.password;
        if (OLDNAME != name || !ownercheck::matches(password, OLDPASS)) {
            WRITEOK = false;
            prompter.message(this, QStringLiteral("Filen %1 tillhör inte dig.\n"
                                                  "Alternativt har du angett fel namn eller "
                                                  "lösenord.\n\nFilen kan inte skrivas över.")
                                       .arg(target));
        }
    }

    if (WRITEOK) {
        getbannr();
        skrivlista();
        programfile::Content c;
        c.owner = name;
        c.password = ownercheck::checkValue(password);
        c.panelTop = Panel2->y();
        c.panelLeft = Panel2->x();
        c.reached = REACHED;
        c.tries = TRIES;
        c.crashes = CRASCHES;
        c.allStars = ALLSTARS;
        c.title = windowTitle();
        for (int t = 1; t <= catalogue::trackCount; ++t) {
            programfile::TrackBlock &block = c.tracks[static_cast<size_t>(t - 1)];
            const RESREC &r = RESARR[static_cast<size_t>(t)];
            block.tries = r.TRIES;
            block.crashes = r.CRASCHES;
            block.stars = r.STARS;
            block.lines = lines::all(storeList(t));
        }
        // An existing file is replaced only once the whole new one has been written. The
        // explicit flush matters: commit() does not notice a failure of its own last flush
        // (a full disk), and would put a cut-off file in place of the old one.
        QSaveFile file(target);
        const QByteArray bytes = c.password.isEmpty() ? QByteArray() : programfile::write(c);
        const bool written = !bytes.isEmpty() && file.open(QIODevice::WriteOnly) &&
                             file.write(bytes) == bytes.size() && file.flush() && file.commit();
        if (written) {
            CHANGESAVED = true;
            prompter.message(this, saved());
        } else {
            failed = true;
        }
    }
    if (failed)
        prompter.message(this, cannotSave());
}

void TForm1::MenuItem21Click()
{
    // The open chooses a track: never under a run (the refresh disables the item as well).
    if (running() || !Form2)
        return;
    Form2->VALIDATE = true;
    const QString path =
        prompter.openFileName(this, OpenDialog1.title, OpenDialog1.initialDir, OpenDialog1.filter);
    if (path.isEmpty())
        return;
    const std::optional<QByteArray> bytes = readSmallFile(path);
    if (!bytes) {
        prompter.message(this, cannotOpen());
        return;
    }
    const programfile::Header owner = programfile::readHeader(*bytes);
    Form2->COMPNAME = owner.owner;
    Form2->COMPPASS = owner.password;
    if (!prompter.exec(*Form2)) {
        prompter.message(this, cannotOpen());
        return;
    }

    // The whole file is read before anything is assigned: a damaged file changes nothing.
    const auto read = programfile::read(*bytes);
    if (const auto *error = std::get_if<programfile::ReadError>(&read)) {
        prompter.message(this, cannotOpen() + QLatin1Char('\n') + error->text);
        return;
    }
    const programfile::Content &c = std::get<programfile::Content>(read);
    // The instruction panel stays where the layout keeps it, at the right edge: a file cannot
    // move it out of sight. Its top and left in the file are only written.
    REACHED = c.reached;
    TRIES = c.tries;
    CRASCHES = c.crashes;
    ALLSTARS = c.allStars;
    // A title that names no track would leave the open track without a name; the window keeps
    // its own, and the choice below brings that track up again from the opened store.
    if (catalogue::trackFromTitle(c.title))
        setWindowTitle(c.title);
    for (int t = 1; t <= catalogue::trackCount; ++t) {
        const programfile::TrackBlock &block = c.tracks[static_cast<size_t>(t - 1)];
        RESARR[static_cast<size_t>(t)] = RESREC{block.tries, block.crashes, block.stars};
        lines::replace(storeList(t), block.lines);
    }
    LOADSTART = true;
    CHANGESAVED = true;
    Checkbutts();
    MenuItem4Click(this);
}

void TForm1::FormClose()
{
    if (CHANGESAVED)
        return;
    // Outside game mode "Spara" is disabled, but the answer "Ja" saves all the same.
    if (prompter.askYesNo(this,
                          QStringLiteral("Du har inte sparat.\n"
                                         "Vill du göra det innan du programmet stängs?"),
                          Prompter::Icon::Question))
        MenuItem20Click();
}
