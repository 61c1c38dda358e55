#pragma once

#include "paper/classreport.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class Prompter;
class PdfFile;
class QPrinter;
class QWidget;

/// The class overview's "Skriv ut…" and "Spara som PDF…": the question, then the class report
/// (ClassReport) in the background on a printer or into a file that is written whole or not at
/// all. Cancelled, nothing is printed and no file is left.
class ReportPrinter : public QObject
{
    Q_OBJECT

public:
    ReportPrinter(Prompter &prompter, HeadlessStage::Options options, QWidget *window);
    ~ReportPrinter() override;

    /// The print dialog, then the report of `paths` (the files of `folder`) on the printer.
    void print(const QString &folder, const QStringList &paths);
    /// The file dialog, then the report into the file chosen.
    void savePdf(const QString &folder, const QStringList &paths);
    void cancel();
    bool running() const { return report_.running(); }
    /// The course the next reports see the class through; none for the class as it is.
    void setCourse(std::shared_ptr<const Course> course) { report_.setCourse(std::move(course)); }

signals:
    void progressed(int done, int total);
    /// Done (`cancelled` false) or cancelled; a report that could not be written has been told.
    void finished(bool cancelled);
    /// The report was written whole to the PDF file at `path` (before finished).
    void pdfSaved(const QString &path);

private:
    void ended(bool cancelled, const QString &error);

    Prompter &prompter_;
    QWidget *window_;
    ClassReport report_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PdfFile> pdf_;
};
