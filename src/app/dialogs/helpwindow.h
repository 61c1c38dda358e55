#pragma once

#include <QDialog>
#include <QStringList>

class QTextBrowser;

namespace help {

/// Where the help page "Kurvlek.html" is looked for, in order: the working folder of this moment,
/// the folders the program is installed with (<bin>/../share/kurvlek/, <bin>/../share/doc/kurvlek/)
/// and, when given, the repository's docs folder of a program started from its build folder.
QStringList places(const QString &workingFolder, const QString &executableFolder,
                   const QString &sourceDocs = {});

/// The first of `places` that exists, or an empty text.
QString find(const QStringList &places);

} // namespace help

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

    QTextBrowser *browser = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
