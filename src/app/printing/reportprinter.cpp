/*
 * Runs one class report at a time, on a printer or into a PDF file. print() and savePdf() put the
 * target in a member, because report_ goes on painting on it after they have returned; ended()
 * then settles the result and releases the target. A run uses either printer_ or pdf_, and ended()
 * tells the two cases apart by whether pdf_ is set.
 */
#include "app/printing/reportprinter.h"

#include "app/dialogs/prompter.h"
#include "app/printing/workprinter.h"
#include "paper/pdffile.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QWidget>

ReportPrinter::ReportPrinter(Prompter &prompter, HeadlessStage::Options options, QWidget *window)
    : QObject(window), prompter_(prompter), window_(window), report_(std::move(options))
{
    connect(&report_, &ClassReport::progressed, this, &ReportPrinter::progressed);
    connect(&report_, &ClassReport::finished, this, &ReportPrinter::ended);
}

ReportPrinter::~ReportPrinter()
{
    // Members are destroyed in reverse order, so both targets would go before report_. Stopping
    // here keeps a running report from painting on a destroyed device.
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
    // The pupils' files are only ever read here: PdfFile refuses to write over one.
    pdf_ = std::make_unique<PdfFile>(chosen, QStringLiteral("Klassöversikt"),
                                     printing::defaultPageSize());
    if (const auto &error = pdf_->error()) {
        prompter_.message(window_, error->text(), Prompter::Icon::Warning);
        pdf_.reset();
        return;
    }
    report_.start(pdf_->writer(), folder, paths);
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
    const bool painted = !cancelled && error.isEmpty();
    if (pdf_) {
        const QString path = pdf_->path();
        const bool written = pdf_->finish(painted);
        if (written)
            emit pdfSaved(path);
        // A cancelled report ends without a message. A failed one is told, with the report's own
        // error text when the PDF file has no error to give.
        if (!cancelled && !written) {
            const PdfFile::Error why = pdf_->error().value_or(PdfFile::Error{path, false, error});
            prompter_.message(window_, why.text(), Prompter::Icon::Warning);
        }
    } else if (!painted && !cancelled) {
        prompter_.message(window_, QStringLiteral("Det gick inte att skriva ut."),
                          Prompter::Icon::Warning);
    }
    // Released before the signal: a slot that starts the next report from finished makes a new
    // target, which a reset after the signal would destroy.
    pdf_.reset();
    printer_.reset();
    emit finished(cancelled);
}
