#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class Prompter;
class QAction;
class QMenu;
class QWidget;
class TrackEditorWindow;
struct TrackData;

/// "Arkiv" → "Ny bana…" and "Redigera bana…": opens the track editor, from a picture file, a
/// copy of a built-in track or a track file. The main window only creates it and takes the
/// track "Prova som elev" hands on.
class TrackEditors : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        QWidget *window = nullptr;
        Prompter *prompter = nullptr;
        QMenu *fileMenu = nullptr; ///< the items go before `before`
        QAction *before = nullptr;
        const QString *dataDir = nullptr; ///< the pictures, ending in "/"
        const QString *folder = nullptr;  ///< where the file dialogs open first
        /// The track file whose track the window shows, or nothing: "Redigera bana…" offers it.
        std::function<QString()> trackFileOnView;
    };
    TrackEditors(Parts parts, QObject *parent = nullptr);

    /// "Ny bana…": a picture file or a built-in track, by a small choice.
    void newClick();
    /// "Redigera bana…": a track file, the one on view offered first.
    void editClick();
    /// A new track from the picture at `path`; a picture over the bound on a side is offered
    /// scaled down. Nothing when it cannot be read or the user declines.
    TrackEditorWindow *fromPicture(const QString &path);
    TrackEditorWindow *fromBuiltIn(int number);
    /// A track file's track, driven as it opens: a track saved proved says so again.
    TrackEditorWindow *fromFile(const QString &path);

    /// The editors open now.
    QList<TrackEditorWindow *> windows() const;
    /// Closes every editor, each asking about its unsaved changes; false when one stays open.
    bool closeAll();

    QAction *newItem() const { return newItem_; }
    QAction *editItem() const { return editItem_; }

    /// The choice "Ny bana…" offers: a picture, then the ten built-in tracks.
    static QStringList newChoices();

signals:
    void tryAsPupil(const QString &path);
    /// An editor's help: the help page at `anchor`.
    void helpWanted(const QString &anchor);
    /// A sentence for a screen reader: what the choice of "Ny bana…" offers, as it opens.
    void said(const QString &text);

private:
    TrackEditorWindow *open(TrackData track, const QString &path);
    QString folder() const;

    Parts parts_;
    QAction *newItem_ = nullptr;
    QAction *editItem_ = nullptr;
    QList<QPointer<TrackEditorWindow>> windows_;
};
