#include "app/dialogs/helpwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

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
