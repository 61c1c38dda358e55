#include "app/dialogs/helpwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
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
    if (resource.typeId() == QMetaType::QByteArray)
        return QImage::fromData(resource.toByteArray()).size();
    return {};
}

} // namespace

namespace help {

namespace {

const QString page = QStringLiteral("Kurvlek.html");

} // namespace

QStringList places(const QString &workingFolder, const QString &executableFolder,
                   const QString &sourceDocs)
{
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
    browser = new QTextBrowser(this);
    browser->setOpenLinks(true);
    browser->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
}

void HelpWindow::showPage(const QString &file)
{
    browser->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    fitPictures();
}

void HelpWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitPictures();
}

void HelpWindow::fitPictures()
{
    QTextDocument *doc = browser->document();
    // The room inside the page's margins, less a scroll bar that may come.
    const int room = browser->viewport()->width() - 2 * int(doc->documentMargin()) -
                     browser->verticalScrollBar()->sizeHint().width();
    if (room <= 0)
        return;
    QList<std::pair<QTextCursor, QTextImageFormat>> changes;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QSize picture =
                naturalSize(doc->resource(QTextDocument::ImageResource, QUrl(format.name())));
            if (picture.isEmpty())
                continue;
            const int width = std::min(picture.width(), room);
            if (qFuzzyCompare(format.width(), double(width)))
                continue;
            format.setWidth(width);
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
    for (const QString &p : lookedIn)
        text += QStringLiteral("<li>%1</li>").arg(p.toHtmlEscaped());
    text += QStringLiteral("</ul>");
    browser->setHtml(text);
}
