#pragma once

#include <QPageSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPdfWriter;
class QSaveFile;

/// A PDF file as the program writes it, for the window, the class overview and kurvlek-drive:
/// through a QSaveFile, so that it is written whole or not at all, and never over a pupil's
/// program file (a name ending ".kvl" in any case is refused before anything is opened).
class PdfFile
{
public:
    /// Why a PDF was not written; text() is the sentence to show.
    struct Error
    {
        QString path;
        bool refused = false; ///< the name is a program file's
        QString reason;       ///< what the file system said, where it said something
        QString text() const;
    };

    /// Opens `path` for pages of `size` titled `title` (PaperPainter::setUp); error() tells
    /// when it cannot be written.
    PdfFile(const QString &path, const QString &title,
            const QPageSize &size = QPageSize(QPageSize::A4));
    /// Unfinished, nothing is left behind.
    ~PdfFile();

    const std::optional<Error> &error() const { return error_; }
    const QString &path() const { return path_; }
    /// The device to paint on; only without error().
    QPdfWriter &writer() { return *writer_; }
    /// Ends the writing: the file is put in place when `painted`, else dropped. False when it
    /// was not written (error() says why, except where it was dropped).
    bool finish(bool painted);

    /// Whether a PDF may never be written to `path`: the name of a program file.
    static bool refuses(const QString &path);

private:
    QString path_;
    std::optional<Error> error_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
};

/// Writes a PDF to `path` at once, its pages painted by `paint` on the writer (the text that
/// says why they could not be, or nothing). Nothing when it was written.
std::optional<PdfFile::Error>
writePdf(const QString &path, const QString &title, const QPageSize &size,
         const std::function<std::optional<QString>(QPdfWriter &)> &paint);
