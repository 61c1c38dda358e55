#include "app/printing/reportprinter.h"

#include "app/dialogs/prompter.h"
#include "app/printing/workprinter.h"
#include "paper/paperpainter.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QWidget>

ReportPrinter::ReportPrinter(Prompter &prompter, HeadlessStage::Options options, QWidget *window)
    : QObject(window), prompter_(prompter), window_(window), report_(std::move(options))
{
    connect(&report_, &ClassReport::progressed, this, &ReportPrinter::progressed);
    connect(&report_, &ClassReport::finished, this, &ReportPrinter::ended);
}

ReportPrinter::~ReportPrinter()
{
    cancel();
}

void ReportPrinter::print(const QString &folder, const QStringList &paths)
{
    if (running())
        return;
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setDocName(QStringLiteral("Klassöversikt"));
    if (!prompter_.print(window_, *printer_)) {
        printer_.reset();
        return;
    }
    report_.start(*printer_, folder, paths);
}

void ReportPrinter::savePdf(const QString &folder, const QStringList &paths)
{
    if (running())
        return;
    const QString chosen =
        prompter_.saveFileName(window_, QStringLiteral("Spara som PDF"), folder,
                               QStringLiteral("PDF-filer (*.pdf)"), QStringLiteral("pdf"));
    if (chosen.isEmpty())
        return;
    // The pupils' files are only ever read here.
    if (chosen.endsWith(QStringLiteral(".kvl"), Qt::CaseInsensitive)) {
        prompter_.message(window_,
                          QStringLiteral("En kurvleksfil kan inte skrivas över med rapporten."),
                          Prompter::Icon::Warning);
        return;
    }
    file_ = std::make_unique<QSaveFile>(chosen);
    if (!file_->open(QIODevice::WriteOnly)) {
        file_.reset();
        prompter_.message(
            window_,
            QStringLiteral("Kunde inte spara filen %1.").arg(QDir::toNativeSeparators(chosen)),
            Prompter::Icon::Warning);
        return;
    }
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    PaperPainter::setUp(*writer_, QStringLiteral("Klassöversikt"), printing::defaultPageSize());
    report_.start(*writer_, folder, paths);
}

void ReportPrinter::cancel()
{
    if (!running())
        return;
    // Before the report lets go of its painter, or the printer would print what there is.
    if (printer_)
        printer_->abort();
    report_.cancel();
}

void ReportPrinter::ended(bool cancelled, const QString &error)
{
    bool written = !cancelled && error.isEmpty();
    if (file_) {
        writer_.reset();
        if (written)
            written = file_->commit();
        else
            file_->cancelWriting();
        if (written)
            emit pdfSaved(file_->fileName());
        if (!cancelled && !written)
            prompter_.message(window_,
                              QStringLiteral("Kunde inte spara filen %1.")
                                  .arg(QDir::toNativeSeparators(file_->fileName())),
                              Prompter::Icon::Warning);
    } else if (!cancelled && !written) {
        prompter_.message(window_, QStringLiteral("Det gick inte att skriva ut."),
                          Prompter::Icon::Warning);
    }
    file_.reset();
    printer_.reset();
    emit finished(cancelled);
}
