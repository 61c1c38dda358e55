/*
 * Writes a PDF through a temporary file that takes the wanted name only on commit. The constructor
 * either leaves an error or holds a file with a writer on it; finish() closes both, and writePdf()
 * runs the sequence around a paint callback. The writer draws into the file, so it must go first.
 */
#include "paper/pdffile.h"

#include "paper/paperpainter.h"

#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>

QString PdfFile::Error::text() const
{
    const QString shown = QDir::toNativeSeparators(path);
    if (refused)
        return QStringLiteral("%1 är en kurvleksfil. Den skrivs inte över med en PDF: välj ett "
                              "namn som slutar på .pdf.")
            .arg(shown);
    if (reason.isEmpty())
        return QStringLiteral("Filen %1 kunde inte sparas.").arg(shown);
    return QStringLiteral("Filen %1 kunde inte sparas: %2").arg(shown, reason);
}

bool PdfFile::refuses(const QString &path)
{
    return path.endsWith(QStringLiteral(".kvl"), Qt::CaseInsensitive);
}

PdfFile::PdfFile(const QString &path, const QString &title, const QPageSize &size) : path_(path)
{
    if (refuses(path)) {
        error_ = Error{path, true, {}};
        return;
    }
    file_ = std::make_unique<QSaveFile>(path);
    if (!file_->open(QIODevice::WriteOnly)) {
        error_ = Error{path, false, file_->errorString()};
        // A null file_ marks that nothing is being written: finish() then returns false, and the
        // destructor has nothing to drop.
        file_.reset();
        return;
    }
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    PaperPainter::setUp(*writer_, title, size);
}

PdfFile::~PdfFile()
{
    if (file_)
        finish(false);
}

bool PdfFile::finish(bool painted)
{
    if (!file_)
        return false;
    writer_.reset(); // the writer has ended its document before the file is put in place
    bool written = false;
    if (painted) {
        written = file_->commit();
        // The reason is read here because file_ is gone after the reset below.
        if (!written)
            error_ = Error{path_, false, file_->errorString()};
    } else {
        file_->cancelWriting();
    }
    file_.reset();
    return written;
}

std::optional<PdfFile::Error>
writePdf(const QString &path, const QString &title, const QPageSize &size,
         const std::function<std::optional<QString>(QPdfWriter &)> &paint)
{
    PdfFile pdf(path, title, size);
    if (pdf.error())
        return pdf.error();
    const std::optional<QString> unpainted = paint(pdf.writer());
    if (unpainted) {
        // Dropping the file sets no error, so the callback's own text is returned as the reason.
        pdf.finish(false);
        return PdfFile::Error{path, false, *unpainted};
    }
    if (!pdf.finish(true))
        return pdf.error();
    return std::nullopt;
}
