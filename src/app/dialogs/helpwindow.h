#pragma once

#include <QDialog>
#include <QStringList>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>

class Announcer;

namespace help {

/// Where the help page "Kurvlek.html" is looked for, in order: the working folder of this moment,
/// the folders the program is installed with (<bin>/../share/kurvlek/, <bin>/../share/doc/kurvlek/)
/// and, when given, the repository's docs folder of a program started from its build folder.
QStringList places(const QString &workingFolder, const QString &executableFolder,
                   const QString &sourceDocs = {});

/// The first of `places` that exists, or an empty text.
QString find(const QStringList &places);

} // namespace help

/// The help page as a screen reader can read it: read-only text with a caret that the arrows
/// move line by line (Qt gives a text browser the role of one long label, which a screen reader
/// reads in one piece or not at all). The page keeps its headings and links, and keys move
/// between them: H and Shift+H to the next and previous heading, Tab and Shift+Tab to the next
/// and previous link, Enter follows the link at the caret. Each move selects what it reached
/// and says it ("Rubrik: …", "Länk: …"). Local pages open here, addresses on the web in the
/// desktop's browser.
class HelpText : public QTextEdit
{
    Q_OBJECT

public:
    explicit HelpText(QWidget *parent = nullptr);

    /// Shows the page in a local file; a fragment ("#bana") scrolls to its anchor.
    void setSource(const QUrl &url);
    QUrl source() const { return source_; }
    /// The page's pictures, beside the page.
    QVariant loadResource(int type, const QUrl &name) override;

    /// Moves to the next (or previous) heading or link after (before) the caret, selects it and
    /// says it; false when there is none that way.
    bool nextHeading(bool forward);
    bool nextLink(bool forward);
    /// Follows the link at the caret (or selected); false when there is none.
    bool followLink();
    /// Follows a link of the page as a click on it would.
    void follow(const QUrl &link);

    /// What the last move said.
    QString lastSaid() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    /// Selects `cursor`'s selection, shows it and says `text`.
    void reach(const QTextCursor &cursor, const QString &text);

    QUrl source_;
    Announcer *announcer_ = nullptr;
};

/// The program's own help window: shows the help page with its pictures and follows its links to
/// other local pages; addresses on the web go to the desktop's browser. Not modal, so the pupil
/// can read while trying. A picture wider than the window is made smaller to fit it.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    static QString title() { return QStringLiteral("Kurvlek – hjälp"); }

    /// Shows the page in `file`.
    void showPage(const QString &file);
    /// Says that no help page was found, and where it was looked for.
    void showMissing(const QStringList &lookedIn);

    /// The width the page's pictures are shown at: their own, or the browser's where that is
    /// narrower, with the height in proportion.
    void fitPictures();

    HelpText *browser = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    /// The page's room changes with the text's viewport, also when the window first shows.
    bool eventFilter(QObject *watched, QEvent *event) override;
};
