/*
 * Puts two items in the file menu and turns the user's choice into an open editor window. A new
 * track starts from a picture or a copy of a built-in track, an existing one from its file; these
 * three routes each build a TrackData and meet in open(), which settles its id, connects the
 * window's signals and shows it. A route that fails tells the user through the prompter and gives
 * back null before any window exists. The windows opened are remembered in one list, which
 * closeAll() goes through by way of windows().
 */
#include "app/trackeditor/trackeditors.h"

#include "app/dialogs/prompter.h"
#include "app/trackeditor/trackeditorwindow.h"
#include "core/engine/truckpose.h"
#include "core/files/randomid.h"
#include "core/files/regularfile.h"
#include "core/track/builtintrack.h"
#include "core/track/maskpaint.h"
#include "core/track/picturereader.h"
#include "core/track/trackfileopen.h"

#include <QAction>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>

TrackEditors::TrackEditors(Parts parts, QObject *parent) : QObject(parent), parts_(parts)
{
    // Both items go in before the same action, so the second lands between the first and that
    // action: new, then edit. The menu is their parent and deletes them.
    newItem_ = new QAction(QStringLiteral("&Ny bana…"), parts_.fileMenu);
    editItem_ = new QAction(QStringLiteral("&Redigera bana…"), parts_.fileMenu);
    parts_.fileMenu->insertAction(parts_.before, newItem_);
    parts_.fileMenu->insertAction(parts_.before, editItem_);
    connect(newItem_, &QAction::triggered, this, &TrackEditors::newClick);
    connect(editItem_, &QAction::triggered, this, &TrackEditors::editClick);
}

// The index is the meaning: 0 is the picture and n is built-in track n, so index 3 is "Kopia av
// bana 3". newClick() hands the index straight to fromBuiltIn(), so an item put between them would
// shift the numbers.
QStringList TrackEditors::newChoices()
{
    QStringList items{QStringLiteral("Från en bild…")};
    for (int n = 1; n <= 10; ++n)
        items << QStringLiteral("Kopia av bana %1").arg(n);
    return items;
}

// Looked up at each call rather than kept, so a dialog starts from the value of that moment; empty
// when none was given.
QString TrackEditors::folder() const
{
    return parts_.folder ? *parts_.folder : QString();
}

void TrackEditors::newClick()
{
    const QStringList items = newChoices();
    const QSize size = Prompter::popupMenuSize(parts_.window, items);
    // Half the menu's size is taken from the window's centre to get the top left corner: a menu of
    // 200 × 260 starts 100 left of the centre and 130 above it.
    const QRect where(parts_.window->mapToGlobal(parts_.window->rect().center()) -
                          QPoint(size.width() / 2, size.height() / 2),
                      size);
    // A menu that pops up by itself is not read out; what it offers is said first.
    emit said(QStringLiteral("Ny bana: välj %1 eller en kopia av bana 1 till 10, med pilarna "
                             "och Enter.")
                  .arg(items.first()));
    const std::optional<int> choice = parts_.prompter->popupMenu(parts_.window, where, items);
    if (!choice)
        return;
    if (*choice > 0) {
        fromBuiltIn(*choice);
        return;
    }
    const QString path =
        parts_.prompter->openFileName(parts_.window, QStringLiteral("Välj en bild till banan"),
                                      folder(), QStringLiteral("Bilder (*.png *.jpg *.jpeg)"));
    if (!path.isEmpty())
        fromPicture(path);
}

void TrackEditors::editClick()
{
    // The dialog starts at the track file on view when there is one, else in the common folder.
    const QString onView = parts_.trackFileOnView ? parts_.trackFileOnView() : QString();
    const QString path = parts_.prompter->openFileName(
        parts_.window, QStringLiteral("Redigera bana"), onView.isEmpty() ? folder() : onView,
        QStringLiteral("Banor (*.%1)").arg(trackfile::suffix));
    if (!path.isEmpty())
        fromFile(path);
}

// Null when the picture is refused or the user declines the scaling. The checks go from cheap to
// costly: the file's kind and size, the JPEG's limits, the format and dimensions, and last the
// decoding of the pixels.
TrackEditorWindow *TrackEditors::fromPicture(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const QString unreadable = QStringLiteral("Bilden \"%1\" kan inte läsas").arg(name);
    // `why` is joined directly to the sentence, so it brings its own punctuation: "." alone gives
    // no reason, ": …" gives one. The null it returns lets a failed check report and leave in one
    // statement.
    const auto refuse = [&](const QString &why) {
        parts_.prompter->message(parts_.window, unreadable + why, Prompter::Icon::Warning);
        return nullptr;
    };
    // As every other picture: only a regular file, never waited on (a named pipe) nor read
    // without end (a device).
    auto file = regularfile::read(path, picturereader::maxFileBytes);
    if (const auto *problem = std::get_if<regularfile::Problem>(&file)) {
        switch (*problem) {
        case regularfile::Problem::NotRegular:
            return refuse(QStringLiteral(": det är ingen vanlig fil."));
        case regularfile::Problem::TooLarge:
            return refuse(QStringLiteral(": filen är större än %1 MB.")
                              .arg(picturereader::maxFileBytes / (1024 * 1024)));
        case regularfile::Problem::Missing:
        case regularfile::Problem::Unreadable:
            break;
        }
        return refuse(QStringLiteral("."));
    }
    const QByteArray bytes = std::get<regularfile::Contents>(std::move(file)).bytes;
    if (const auto excess = picturereader::jpegExcess(bytes))
        return refuse(QStringLiteral(": den %1.").arg(*excess));
    // The reader takes its data from the buffer as it needs it, so the buffer must live until
    // read() is done.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // With no file name to go by, the format is found from the bytes: a PNG named .jpg counts as
    // "png", and another kind of picture is refused whatever its suffix.
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if ((format != "png" && format != "jpeg") || !size.isValid()) {
        parts_.prompter->message(
            parts_.window,
            QStringLiteral("\"%1\" är ingen PNG- eller JPEG-bild som går att läsa.").arg(name),
            Prompter::Icon::Warning);
        return nullptr;
    }
    const int maxSide = trackfile::maxSide;
    QSize scaled = size;
    if (size.width() > maxSide || size.height() > maxSide) {
        // The longer side becomes maxSide and the other follows: a picture twice as wide as it is
        // high becomes maxSide × maxSide / 2.
        scaled = size.scaled(maxSide, maxSide, Qt::KeepAspectRatio);
        if (!parts_.prompter->askYesNo(
                parts_.window,
                QStringLiteral("Bilden är %1 × %2 bildpunkter, men en bana får vara högst %3 "
                               "bildpunkter på en sida.\nVill du skala ner den till %4 × %5?")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(maxSide)
                    .arg(scaled.width())
                    .arg(scaled.height()),
                Prompter::Icon::Question))
            return nullptr;
        // Decoded straight at the smaller size: the whole picture never has to fit in memory.
        reader.setScaledSize(scaled);
    }
    // A readable header does not promise readable pixels: a file cut short can pass the checks
    // above and still fail here.
    QImage picture = reader.read();
    if (picture.isNull())
        return refuse(QStringLiteral("."));
    TrackData track;
    track.picture = picture.convertToFormat(QImage::Format_RGB32);
    // A JPEG kept as it is while it is the picture: the track file then holds the same file.
    if (format == "jpeg" && scaled == size)
        track.pictureJpeg = bytes;
    // Made from the converted picture, so the mask has the size after any scaling.
    track.mask = maskpaint::blankMask(track.picture.size());
    track.name = QFileInfo(path).completeBaseName();
    // The heading is set first, since the start position is worked out from it.
    track.startDir = 90;
    track.start = truckpose::startFor(track.picture.rect().center(), track.startDir);
    track.gold = 3;
    return open(track, QString());
}

TrackEditorWindow *TrackEditors::fromBuiltIn(int number)
{
    auto read = builtintrack::read(number, parts_.dataDir ? *parts_.dataDir : QString());
    if (const QString *error = std::get_if<QString>(&read)) {
        parts_.prompter->message(parts_.window, *error, Prompter::Icon::Warning);
        return nullptr;
    }
    TrackData track = std::get<TrackData>(std::move(read));
    // The copy gets a name of its own and no author, and the empty path below leaves it without a
    // file until it is saved.
    track.name = QStringLiteral("Kopia av bana %1").arg(number);
    track.author.clear();
    return open(track, QString());
}

TrackEditorWindow *TrackEditors::fromFile(const QString &path)
{
    auto read = trackfileopen::read(path);
    if (const QString *error = std::get_if<QString>(&read)) {
        parts_.prompter->message(parts_.window, *error, Prompter::Icon::Warning);
        return nullptr;
    }
    // The path goes along, so the window knows its file and a track without an id gets one by
    // idOf() instead of a random one. open() never gives null, so the window can be used at once.
    TrackEditorWindow *window = open(std::get<TrackData>(read), path);
    // Only a proved track is saved: driven again, it says so, with its trail and margins.
    window->testDriveClick();
    return window;
}

TrackEditorWindow *TrackEditors::open(TrackData track, const QString &path)
{
    // A new track gets its lasting id now. A file written before tracks had one gets the id its
    // pupils' work is already kept under, so that work stays with it through the next save.
    if (track.id.isEmpty())
        track.id = path.isEmpty() ? randomid::make() : trackfile::idOf(track);
    auto *window = new TrackEditorWindow(
        track, path, *parts_.prompter, parts_.dataDir ? *parts_.dataDir : QString(), parts_.window);
    window->setProposedFolder(folder());
    connect(window, &TrackEditorWindow::tryAsPupil, this, &TrackEditors::tryAsPupil);
    connect(window, &TrackEditorWindow::helpWanted, this, &TrackEditors::helpWanted);
    // Entries of windows that are gone are dropped here, so the list does not grow with each track
    // opened.
    windows_.removeAll(nullptr);
    windows_ << window;
    window->show();
    return window;
}

// Stops at the first window that refuses to close. With three open and the second refusing, the
// first is already closed and the third is not asked. The loop runs over the list windows() built,
// so changes to windows_ meanwhile do not disturb it.
bool TrackEditors::closeAll()
{
    for (TrackEditorWindow *w : windows())
        if (!w->close())
            return false;
    return true;
}

// Entries can be null between two calls of open(), so they are skipped here and callers need not
// check.
QList<TrackEditorWindow *> TrackEditors::windows() const
{
    QList<TrackEditorWindow *> out;
    for (const auto &w : windows_)
        if (w)
            out << w;
    return out;
}
