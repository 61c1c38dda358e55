/*
 * Shows a local HTML help page as read-only text that can be read and followed from the keyboard,
 * with its pictures shrunk to the window. HelpText::setSource loads a page, puts the caret at the
 * top and hands a fragment to follow, which in turn calls setSource for links to other local
 * pages. The keys work on spans collected afresh from the document at each press, so no positions
 * are kept from one page to the next. Jumps to headings, links and anchors end in reach, which
 * selects, scrolls and speaks. HelpWindow holds the text and refits the pictures after showPage
 * and on resizes.
 */
#include "app/dialogs/helpwindow.h"

#include "app/widgets/announcer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QVBoxLayout>

namespace {

/// A picture's own size, in whichever form the page holds it.
QSize naturalSize(const QVariant &resource)
{
    if (resource.typeId() == QMetaType::QImage)
        return resource.value<QImage>().size();
    if (resource.typeId() == QMetaType::QPixmap)
        return resource.value<QPixmap>().size();
    // Raw bytes, the form loadResource returns for a local file, are decoded just to learn the
    // size. Bytes that are no image give an empty size, as does an unknown form below, and
    // fitPictures skips both.
    if (resource.typeId() == QMetaType::QByteArray)
        return QImage::fromData(resource.toByteArray()).size();
    return {};
}

// A stretch of the page in document positions, with the end exclusive. The texts are copies, so a
// span stays usable after the page it came from is replaced.
struct Span
{
    int start = 0;
    int end = 0;
    QString text;
    QString href; ///< links only
};

/// The page's headings, in order.
QList<Span> headings(const QTextDocument *doc)
{
    QList<Span> out;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text().trimmed();
        // length() counts the separator that ends the block, so 1 is taken off: a heading of 5
        // letters at position 10 has length 6 and gives the span 10 to 15. Empty headings are left
        // out, since there would be nothing to say.
        if (block.blockFormat().headingLevel() > 0 && !text.isEmpty())
            out.append({block.position(), block.position() + block.length() - 1, text, {}});
    }
    return out;
}

/// The page's links, in order; neighbouring pieces of one link are one.
QList<Span> links(const QTextDocument *doc)
{
    QList<Span> out;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            if (href.isEmpty())
                continue;
            const int start = fragment.position();
            const int end = start + fragment.length();
            // A change of format inside a link, such as a bold word, splits it into fragments.
            // Pieces at 10 to 14 and 14 to 20 with the same address become one span, 10 to 20; two
            // links to one address with other text between them stay two.
            if (!out.isEmpty() && out.last().href == href && out.last().end == start) {
                out.last().end = end;
                out.last().text += fragment.text();
            } else {
                out.append({start, end, fragment.text(), href});
            }
        }
    }
    // Trimmed after the joining, so that a space between two pieces survives. The positions still
    // cover the untrimmed text.
    for (Span &link : out)
        link.text = link.text.trimmed();
    return out;
}

/// Where the anchor named `name` is on the page, or -1.
int anchorPosition(const QTextDocument *doc, const QString &name)
{
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // The first fragment in document order that carries the name wins, and the answer is
            // the position where that fragment starts.
            if (it.fragment().charFormat().anchorNames().contains(name))
                return it.fragment().position();
        }
    }
    return -1;
}

} // namespace

HelpText::HelpText(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    // A caret the arrows move, so that a screen reader reads line by line; links by mouse and
    // by the keys below.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                            Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setAccessibleName(QStringLiteral("Hjälptext"));
    setAccessibleDescription(
        QStringLiteral("Pilarna läser texten. H går till nästa rubrik och Skift+H till "
                       "föregående. Tab går till nästa länk och Skift+Tab till föregående. "
                       "Enter följer länken."));
    announcer_ = new Announcer(this);
}

void HelpText::setSource(const QUrl &url)
{
    QUrl file = url;
    file.setFragment(QString());
    // Compared without the fragment, so a jump within the page already shown does not read the
    // file again.
    if (file != source_ || document()->isEmpty()) {
        QFile page(file.toLocalFile());
        if (!page.open(QIODevice::ReadOnly)) {
            setHtml(QStringLiteral("<h2>Sidan saknas</h2><p>%1 kan inte läsas.</p>")
                        .arg(file.toLocalFile().toHtmlEscaped()));
            return;
        }
        source_ = file; // before the page: its pictures are looked for beside it
        document()->setBaseUrl(file);
        setHtml(QString::fromUtf8(page.readAll()));
    }
    // The caret goes to the top first, so a fragment that names no anchor leaves the reader at the
    // start of the page. The URL built below has a fragment and no path, so follow takes its
    // same-page branch and does not come back here.
    moveCursor(QTextCursor::Start);
    if (url.hasFragment())
        follow(QUrl(QLatin1Char('#') + url.fragment()));
}

QVariant HelpText::loadResource(int type, const QUrl &name)
{
    // Relative names are resolved against the page's own file. What is not local or cannot be read
    // is left to QTextEdit.
    const QUrl url = source_.resolved(name);
    if (url.isLocalFile()) {
        QFile file(url.toLocalFile());
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return QTextEdit::loadResource(type, name);
}

void HelpText::reach(const QTextCursor &cursor, const QString &text)
{
    setTextCursor(cursor);
    ensureCursorVisible();
    announcer_->say(text);
}

QString HelpText::lastSaid() const
{
    return announcer_->text();
}

bool HelpText::nextHeading(bool forward)
{
    const QTextCursor now = textCursor();
    const QList<Span> all = headings(document());
    // Points into `all`, which must therefore live until the selection is made.
    const Span *found = nullptr;
    for (const Span &h : all) {
        // A heading the caret stands at the start of, without a selection, is the next one.
        const bool ahead =
            h.start > now.selectionStart() || (!now.hasSelection() && h.start == now.position());
        if (forward && ahead) {
            found = &h;
            break;
        }
        // No break here: the loop runs on, so the last heading before the caret is kept. With
        // headings at 0, 40 and 90 and the one at 90 selected, the answer is 40; from plain text
        // at 50 it is also 40, the heading of that section.
        if (!forward && h.start < now.selectionStart())
            found = &h;
    }
    if (!found) {
        announcer_->say(forward ? QStringLiteral("Inga fler rubriker.")
                                : QStringLiteral("Inga rubriker före den här."));
        return false;
    }
    QTextCursor c(document());
    c.setPosition(found->start);
    c.setPosition(found->end, QTextCursor::KeepAnchor);
    reach(c, QStringLiteral("Rubrik: ") + found->text);
    return true;
}

bool HelpText::nextLink(bool forward)
{
    const QTextCursor now = textCursor();
    const QList<Span> all = links(document());
    const Span *found = nullptr;
    for (const Span &l : all) {
        // Starting at selectionEnd is enough, so a link that follows the selected one directly is
        // reached: with 10 to 15 selected, a link at 15 is next. The second condition passes over
        // a link that begins exactly at a caret without a selection.
        if (forward && l.start >= now.selectionEnd() && l.start != now.selectionStart()) {
            found = &l;
            break;
        }
        if (!forward && l.start < now.selectionStart())
            found = &l;
    }
    // Nothing is said here, unlike in nextHeading: focusNextPrevChild takes false as the sign to
    // move the focus out of the text.
    if (!found)
        return false;
    QTextCursor c(document());
    c.setPosition(found->start);
    c.setPosition(found->end, QTextCursor::KeepAnchor);
    reach(c, QStringLiteral("Länk: ") + found->text);
    return true;
}

bool HelpText::followLink()
{
    const QTextCursor now = textCursor();
    for (const Span &l : links(document())) {
        // Both ends count, because reach leaves the caret at the end of the link it selected. A
        // selection must overlap a link by at least one character, so a neighbour that merely
        // touches it does not match. The first match in document order is followed.
        const bool atCaret = now.position() >= l.start && now.position() <= l.end;
        const bool selected =
            now.hasSelection() && now.selectionStart() < l.end && now.selectionEnd() > l.start;
        if (atCaret || selected) {
            // The address is a copy in the span, so follow may replace the whole page during this
            // call.
            follow(QUrl(l.href));
            return true;
        }
    }
    return false;
}

void HelpText::follow(const QUrl &link)
{
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        // A place on this page: the caret goes there, on the heading the anchor stands in.
        const int at = anchorPosition(document(), link.fragment());
        if (at < 0)
            return;
        // Scrolls to the anchor before the caret moves; ensureCursorVisible in reach then has to
        // scroll only if the caret is still out of view.
        scrollToAnchor(link.fragment());
        QTextCursor c(document());
        c.setPosition(at);
        const QTextBlock block = c.block();
        // The whole block is selected, not just the fragment with the anchor, so that the full
        // heading is shown and spoken. The separator at its end is left out, as in headings.
        c.setPosition(block.position());
        c.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        const QString text = block.text().trimmed();
        reach(c, block.blockFormat().headingLevel() > 0 ? QStringLiteral("Rubrik: ") + text : text);
        return;
    }
    const QUrl target = source_.resolved(link);
    // The suffix test takes in both "htm" and "html", in lower case. Other local files and web
    // addresses go to the desktop.
    if (target.isLocalFile() && QFileInfo(target.toLocalFile()).suffix().startsWith(u"htm"))
        setSource(target);
    else
        QDesktopServices::openUrl(target);
}

void HelpText::keyPressEvent(QKeyEvent *event)
{
    // The Enter key of the number pad carries KeypadModifier, which would otherwise make it fail
    // the comparison with NoModifier.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // followLink comes last in the condition, so it runs only for a plain Enter. When there is no
    // link at the caret the key goes on to QTextEdit.
    if (enter && mods == Qt::NoModifier && followLink()) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_H && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        nextHeading(mods == Qt::NoModifier);
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void HelpText::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class goes first, so that the selection tested below is the one this release left
    // behind.
    QTextEdit::mouseReleaseEvent(event);
    // A drag selects text; only a click follows a link.
    if (event->button() != Qt::LeftButton || textCursor().hasSelection())
        return;
    const QString href = anchorAt(event->position().toPoint());
    if (!href.isEmpty())
        follow(QUrl(href));
}

bool HelpText::focusNextPrevChild(bool next)
{
    // Tab steps through the links while there are more that way; after the last one, or before the
    // first with Shift+Tab, the focus leaves the text as usual.
    if (nextLink(next))
        return true;
    return QTextEdit::focusNextPrevChild(next);
}

namespace help {

namespace {

const QString page = QStringLiteral("Kurvlek.html");

} // namespace

QStringList places(const QString &workingFolder, const QString &executableFolder,
                   const QString &sourceDocs)
{
    // cleanPath folds the ".." by text alone: with the program in /opt/kurvlek/bin the second
    // place becomes /opt/kurvlek/share/kurvlek/Kurvlek.html. That is also the form showMissing can
    // list for the reader.
    QStringList out{
        QDir(workingFolder).filePath(page),
        QDir::cleanPath(executableFolder + QStringLiteral("/../share/kurvlek/") + page),
        QDir::cleanPath(executableFolder + QStringLiteral("/../share/doc/kurvlek/") + page)};
    if (!sourceDocs.isEmpty())
        out << QDir(sourceDocs).filePath(page);
    return out;
}

QString find(const QStringList &places)
{
    for (const QString &p : places) {
        // isFile turns down a folder that happens to have the page's name.
        if (QFileInfo(p).isFile())
            return p;
    }
    return {};
}

} // namespace help

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(title());
    setModal(false);
    setSizeGripEnabled(true);
    resize(860, 640);
    browser = new HelpText(this);
    // browser must be set before this, since eventFilter reads it. The viewport is watched because
    // its width can change while the window's does not, as when a scroll bar appears.
    browser->viewport()->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
}

void HelpWindow::showPage(const QString &file)
{
    // Made absolute, because the page's links and pictures are resolved against this URL.
    browser->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    // A newly loaded page has its pictures as the HTML gives them, so they are fitted after the
    // load.
    fitPictures();
    browser->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitPictures();
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == browser->viewport() && event->type() == QEvent::Resize)
        fitPictures();
    return QDialog::eventFilter(watched, event);
}

void HelpWindow::fitPictures()
{
    QTextDocument *doc = browser->document();
    // The room inside the page's margins, less a scroll bar that may come.
    const int room = browser->viewport()->width() - 2 * int(doc->documentMargin()) -
                     browser->verticalScrollBar()->sizeHint().width();
    // Too narrow to hold anything, so the pictures keep the size they have until the next resize.
    if (room <= 0)
        return;
    QList<std::pair<QTextCursor, QTextImageFormat>> changes;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            // The picture's size is taken from the resource, not from the format, which an earlier
            // call may have shrunk. That lets a picture grow back towards its own width when the
            // window widens. The empty check also keeps the division below from dividing by zero.
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QSize picture =
                naturalSize(doc->resource(QTextDocument::ImageResource, QUrl(format.name())));
            if (picture.isEmpty())
                continue;
            const int width = std::min(picture.width(), room);
            // Already at the right width. Without this skip each call would change the document
            // again, and a change can itself resize the viewport and lead back here.
            if (qFuzzyCompare(format.width(), double(width)))
                continue;
            format.setWidth(width);
            // With room for 776, a picture of 1200 by 600 gets width 776 and height 600 * 776 /
            // 1200 = 388.
            format.setHeight(double(picture.height()) * width / picture.width());
            QTextCursor cursor(doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            changes.append({cursor, format});
        }
    }
    // Changed after the walk, which the changes would otherwise disturb.
    for (auto &[cursor, format] : changes)
        cursor.setCharFormat(format);
}

void HelpWindow::showMissing(const QStringList &lookedIn)
{
    QString text = QStringLiteral("<h2>Hjälpsidan saknas</h2><p>Kurvlek hittar inte sin hjälpsida "
                                  "Kurvlek.html. Den söktes här:</p><ul>");
    // Escaped, since a path may hold characters such as & or < that HTML would read as markup.
    for (const QString &p : lookedIn)
        text += QStringLiteral("<li>%1</li>").arg(p.toHtmlEscaped());
    text += QStringLiteral("</ul>");
    browser->setHtml(text);
}
